/*
 * Flips the sub-panel's own active flag, whatever its parents' state.
 */
#include "characters/NewCharIcon.h"

#include "shell/ScriptKit.h"

namespace game {

void NewCharIcon::CharIconClicked() {
    host::Object& panel = need(ChildPanel, "ChildPanel");
    panel.setActive(!panel.activeSelf());
}

}  // namespace game
