/*
 * Turns the object by a negative angle, one turn taking about 5.5 s.
 */
#include "effects/RotationAnim.h"

#include "host/tween/Tween.h"

namespace game {

void RotationAnim::onStart() {
    host::tween::rotateBy(object(), {{"z", -360.0f}, {"looptype", "loop"}, {"speed", 65.0f}, {"easeType", "linear"}});
}

}  // namespace game
