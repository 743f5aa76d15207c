/*
 * Bobs the object around a target fixed once at start: placed at y 1, it swings between 1 and 0.8,
 * with target z 0.
 */
#include "effects/DownArrowEffect.h"

#include "host/tween/Tween.h"

namespace game {

void DownArrowEffect::onStart() {
    host::Vec3 p = object().position();
    host::tween::moveTo(object(), {{"position", host::Vec3{p.x, p.y - 0.2f, 0}},
                                   {"easeType", "easeOutSine"},
                                   {"time", 0.5f},
                                   {"loopType", "pingPong"}});
}

}  // namespace game
