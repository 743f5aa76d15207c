/*
 * Sets the button's visibility anew each frame from the active scene index; index 0 hides it.
 */
#include "rewards/chking.h"

namespace game {

void chking::onUpdate() {
    if (host::Object* button = achevmentbtn.get()) button->setActive(engine().scenes().activeSceneIndex() > 0);
}

void chking::ab_btn() {
    if (host::Object* ab = engine().find("AB")) ab->localScale = {0.7f, 0.7f, ab->localScale.z};
}

}  // namespace game
