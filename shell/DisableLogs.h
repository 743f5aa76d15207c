#pragma once
#include "host/routine/Script.h"

namespace game {

// Switches the engine's logger on or off at start.
class DisableLogs : public host::Script {
public:
    bool ShowLogs = true;
    void onStart() override { engine().log.enabled = ShowLogs; }
    static void describe(host::ClassInfo<DisableLogs>& c) { c.field("ShowLogs", &DisableLogs::ShowLogs); }
};

}  // namespace game
