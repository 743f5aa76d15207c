/*
 * Nudges the object toward larger x, with the target fixed once at start: placed at x 3, it swings
 * between 3 and 3.2.
 */
#include "effects/LeftArrowEffect.h"

#include "host/tween/Tween.h"

namespace game {

void LeftArrowEffect::onStart() {
    host::Vec3 p = object().position();
    host::tween::moveTo(object(), {{"position", host::Vec3{p.x + 0.2f, p.y, 0}},
                                   {"easeType", "easeOutSine"},
                                   {"time", 0.5f},
                                   {"loopType", "pingPong"}});
}

}  // namespace game
