/*
 * Spins the object in long passes: placed at 0, one takes about 75 s.
 */
#include "effects/Rotation.h"

#include "host/tween/Tween.h"

namespace game {

void Rotation::onStart() {
    object().localRotationZ += 5;
    host::tween::rotateTo(object(), {{"z", 15000.0f}, {"speed", 200.0f}, {"easeType", "linear"}, {"loopType", "loop"}});
}

}  // namespace game
