/*
 * Rocks the object by speed: placed at 0, the 10 degrees take about 0.22 s.
 */
#include "effects/ButtonEffect.h"

#include "host/tween/Tween.h"

namespace game {

void ButtonEffect::onStart() {
    object().localRotationZ += 5;
    host::tween::rotateTo(object(), {{"z", -5.0f}, {"loopType", "pingPong"}, {"speed", 45.0f}, {"easeType", "linear"}});
}

}  // namespace game
