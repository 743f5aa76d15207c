#include "characters/NewCharIcon.h"

#include "shell/CatchAll.h"

namespace game {

void NewCharIcon::CharIconClicked() {
    host::Object& panel = need(ChildPanel, "ChildPanel");
    panel.setActive(!panel.activeSelf());
}

}  // namespace game
