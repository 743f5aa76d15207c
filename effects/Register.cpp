/*
 * Enters the effect scripts in the class registry it is given, each under a string equal to its
 * C++ class name.
 */
#include "effects/Register.h"

#include "effects/ArrowEffect.h"
#include "effects/BlinkEffect.h"
#include "effects/ButtonEffect.h"
#include "effects/CloudEffect.h"
#include "effects/CloudMovement.h"
#include "effects/DownArrowEffect.h"
#include "effects/IndicatorEffect.h"
#include "effects/LeftArrowEffect.h"
#include "effects/PlayButtonTween.h"
#include "effects/Rotation.h"
#include "effects/RotationAnim.h"
#include "effects/ScaleBtnEffect.h"
#include "effects/ToAndFro.h"
#include "effects/punchScale.h"
#include "host/core/Reflection.h"

namespace game::effects {

// The compiler ties the template argument to the class but does not compare it with the text, so
// renaming a class leaves its string as it was.
void register_scripts(host::ClassRegistry& registry) {
    registry.add<ButtonEffect>("ButtonEffect");
    registry.add<Rotation>("Rotation");
    registry.add<RotationAnim>("RotationAnim");
    registry.add<ScaleBtnEffect>("ScaleBtnEffect");
    registry.add<PlayButtonTween>("PlayButtonTween");
    registry.add<ArrowEffect>("ArrowEffect");
    // The lower-case first letter is the class's own spelling, and the text keeps it.
    registry.add<punchScale>("punchScale");
    registry.add<DownArrowEffect>("DownArrowEffect");
    registry.add<LeftArrowEffect>("LeftArrowEffect");
    registry.add<CloudMovement>("CloudMovement");
    registry.add<BlinkEffect>("BlinkEffect");
    registry.add<CloudEffect>("CloudEffect");
    registry.add<ToAndFro>("ToAndFro");
    registry.add<IndicatorEffect>("IndicatorEffect");
}

}  // namespace game::effects
