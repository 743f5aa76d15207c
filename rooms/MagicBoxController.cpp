/*
 * Shows one of two jokers per tap and puts the box back through a timed call to OffBox, with
 * tempJoker holding which joker comes next.
 */
#include "rooms/MagicBoxController.h"

#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "kit/ScriptKit.h"
#include "shell/SoundManager.h"

namespace game {

namespace {
// An empty reference is skipped here, while the joker to show goes through need.
void enable(host::Component* c, bool on) {
    if (c) c->setEnabled(on);
}
}  // namespace

void MagicBoxController::BoxClicked() {
    if (SoundManager* s = SoundManager::Instance()) s->playParticleSound();
    // The buttons stay off until OffBox, so a second tap cannot bring out the other joker in
    // between.
    enable(boxBtn.get(), false);
    enable(boxBtn2.get(), false);
    enable(boxLid.get(), false);
    need(tempJoker == 1 ? joker1 : joker2, tempJoker == 1 ? "joker1" : "joker2").setActive(true);
    // 1 becomes 2; whatever else it holds becomes 1.
    tempJoker = tempJoker == 1 ? 2 : 1;
    invoke("OffBox", 2);
}

void MagicBoxController::OffBox() {
    enable(boxBtn.get(), true);
    enable(boxBtn2.get(), true);
    enable(boxLid.get(), true);
    // Both are hidden because tempJoker has already moved on to the next joker.
    if (host::Object* j = joker1.get()) j->setActive(false);
    if (host::Object* j = joker2.get()) j->setActive(false);
}

void MagicBoxController::describe(host::ClassInfo<MagicBoxController>& c) {
    c.field("boxLid", &MagicBoxController::boxLid)
        .field("boxBtn", &MagicBoxController::boxBtn)
        .field("boxBtn2", &MagicBoxController::boxBtn2)
        .field("joker1", &MagicBoxController::joker1)
        .field("joker2", &MagicBoxController::joker2)
        .field("tempJoker", &MagicBoxController::tempJoker)
        .method("BoxClicked", &MagicBoxController::BoxClicked)
        .method("OffBox", &MagicBoxController::OffBox);
}

}  // namespace game
