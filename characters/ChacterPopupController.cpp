/*
 * Switches the character panel by its icon and keeps at most one of three character groups
 * visible. The group buttons all go through showOnly, which sets every group's active state anew,
 * so no record of the previous choice is needed.
 */
#include "characters/ChacterPopupController.h"

#include "host/anim/Animator.h"
#include "host/ui/Button.h"
#include "kit/ScriptKit.h"

namespace game {

void ChacterPopupController::onStart() { DisableAllPanels(); }

void ChacterPopupController::IconClicked() {
    host::Animator& icon = need(Icon, "Icon");
    host::Button* first = CharButtons.empty() ? nullptr : CharButtons.front().get();
    // Read from the scene rather than from a flag, so it follows what the animation has really
    // shown; with no first button the panel counts as closed and "Open" is sent.
    bool open = first && first->object().activeInHierarchy();
    icon.setTrigger(open ? "Close" : "Open");
}

void ChacterPopupController::showOnly(const host::Ref<host::Object>& group) {
    // Compares addresses, not the objects referred to, so the caller must pass the member itself
    // and not a copy of it.
    for (auto* panel : {&babyPanel, &malePanel, &femalePanel})
        if (host::Object* o = panel->get()) o->setActive(panel == &group);
}

void ChacterPopupController::BabyPanelClicked() { showOnly(babyPanel); }
void ChacterPopupController::MalePanelClicked() { showOnly(malePanel); }
void ChacterPopupController::FemalePanelClicked() { showOnly(femalePanel); }
// The null becomes a temporary reference whose address equals no member's, so all three groups are
// hidden.
void ChacterPopupController::DisableAllPanels() { showOnly(nullptr); }

void ChacterPopupController::describe(host::ClassInfo<ChacterPopupController>& c) {
    c.field("Icon", &ChacterPopupController::Icon)
        .field("Isopen", &ChacterPopupController::Isopen)
        .field("babyPanel", &ChacterPopupController::babyPanel)
        .field("malePanel", &ChacterPopupController::malePanel)
        .field("femalePanel", &ChacterPopupController::femalePanel)
        .field("CharButtons", &ChacterPopupController::CharButtons)
        .method("IconClicked", &ChacterPopupController::IconClicked)
        .method("BabyPanelClicked", &ChacterPopupController::BabyPanelClicked)
        .method("MalePanelClicked", &ChacterPopupController::MalePanelClicked)
        .method("FemalePanelClicked", &ChacterPopupController::FemalePanelClicked)
        .method("DisableAllPanels", &ChacterPopupController::DisableAllPanels);
}

}  // namespace game
