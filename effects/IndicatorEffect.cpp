/*
 * Starts one looping tween after a short wait.
 */
#include "effects/IndicatorEffect.h"

#include "host/tween/Tween.h"

namespace game {

void IndicatorEffect::onStart() { startRoutine(toandfro(), "toandfro"); }

host::Routine IndicatorEffect::toandfro() {
    // The position is read after this wait, so the swing is measured from where the object stands
    // then.
    co_await host::Seconds(0.1f);
    host::Vec3 p = object().position();
    host::tween::moveTo(
        object(),
        {{"x", p.x + xAxis}, {"y", p.y + yAxis}, {"time", time}, {"easeType", "linear"}, {"loopType", "pingPong"}});
}

}  // namespace game
