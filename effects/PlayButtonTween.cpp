/*
 * Pulses the scale toward an absolute 1.06 in x and y, 0.3 s each way.
 */
#include "effects/PlayButtonTween.h"

#include "host/tween/Tween.h"

namespace game {

void PlayButtonTween::onStart() {
    host::tween::scaleTo(
        object(),
        {{"scale", host::Vec3{1.06f, 1.06f, 0}}, {"time", 0.3f}, {"easetype", "linear"}, {"looptype", "pingPong"}});
}

}  // namespace game
