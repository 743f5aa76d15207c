/*
 * Toggles a sub-panel by inverting its own active flag.
 */
#include "characters/NewCharIcon.h"

#include "kit/ScriptKit.h"

namespace game {

void NewCharIcon::CharIconClicked() {
    host::Object& panel = need(ChildPanel, "ChildPanel");
    panel.setActive(!panel.activeSelf());
}

}  // namespace game
