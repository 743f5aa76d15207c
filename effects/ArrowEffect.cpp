/*
 * Tweens the x scale by speed: from 1, 0.02 at 0.1 takes about 0.2 s.
 */
#include "effects/ArrowEffect.h"

#include "host/tween/Tween.h"

namespace game {

void ArrowEffect::onStart() {
    host::tween::scaleTo(object(), {{"x", 0.98f}, {"loopType", "pingPong"}, {"speed", 0.1f}, {"easeType", "linear"}});
}

}  // namespace game
