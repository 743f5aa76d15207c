/*
 * Passes ShareScreenShot on to the shared GeneralScript instance with null for both arguments, and
 * keeps no state of its own.
 */
#include "shell/ShareScreenScript_QZ.h"

#include "kit/ScriptKit.h"
#include "shell/GeneralScript.h"

namespace game {

void ShareScreenScript_QZ::ShareScreenShot() {
    need(GeneralScript::_instance, "GeneralScript._instance").TakeScreenShot(nullptr, nullptr);
}

void ShareScreenScript_QZ::describe(host::ClassInfo<ShareScreenScript_QZ>& c) {
    c.method("ShareScreenShot", &ShareScreenScript_QZ::ShareScreenShot);
}

}  // namespace game
