/*
 * Drifts to an absolute x, so from 0 it moves about 0.43 units a second.
 */
#include "effects/CloudMovement.h"

#include "host/tween/Tween.h"

namespace game {

void CloudMovement::onStart() {
    host::tween::moveTo(object(), {{"x", 12.78f}, {"easeType", "linear"}, {"time", 30.0f}, {"loopType", "pingPong"}});
}

}  // namespace game
