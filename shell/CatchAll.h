#pragma once
// The failure helpers are part of the script kit; this name stays for scripts
// that still include it.
#include "shell/ScriptKit.h"
