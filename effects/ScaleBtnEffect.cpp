/*
 * Swells x and y to an absolute 1.1, half a second each way.
 */
#include "effects/ScaleBtnEffect.h"

#include "host/tween/Tween.h"

namespace game {

void ScaleBtnEffect::onStart() {
    host::tween::scaleTo(
        object(), {{"x", 1.1f}, {"y", 1.1f}, {"time", 0.5f}, {"easetype", "easeOutElastic"}, {"loopType", "pingPong"}});
}

}  // namespace game
