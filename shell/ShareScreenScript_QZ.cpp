/*
 * Forwards ShareScreenShot to the shared GeneralScript instance, fetched through need, and passes
 * null for both arguments of TakeScreenShot.
 */
#include "shell/ShareScreenScript_QZ.h"

#include "shell/GeneralScript.h"
#include "shell/ScriptKit.h"

namespace game {

void ShareScreenScript_QZ::ShareScreenShot() {
    need(GeneralScript::_instance, "GeneralScript._instance").TakeScreenShot(nullptr, nullptr);
}

void ShareScreenScript_QZ::describe(host::ClassInfo<ShareScreenScript_QZ>& c) {
    c.method("ShareScreenShot", &ShareScreenScript_QZ::ShareScreenShot);
}

}  // namespace game
