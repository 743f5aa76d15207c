/*
 * Swings the object by two one-way tweens per cycle, timed by the routine instead of a pingPong
 * loop.
 */
#include "effects/ToAndFro.h"

#include "host/tween/Tween.h"

namespace game {

void ToAndFro::onStart() { startRoutine(toandfro(), "toandfro"); }

host::Routine ToAndFro::toandfro() {
    for (;;) {
        co_await host::Seconds(0.1f);
        host::Vec3 p = object().position();
        host::tween::moveTo(object(), {{"x", p.x + xAxis}, {"y", p.y + yAxis}, {"time", time}, {"easeType", "linear"}});
        co_await host::Seconds(time);
        // Reads the position again, so the way back starts from the point reached: from x 2 with
        // xAxis 1, to 3 and back to 2.
        p = object().position();
        host::tween::moveTo(object(), {{"x", p.x - xAxis}, {"y", p.y - yAxis}, {"time", time}, {"easeType", "linear"}});
        co_await host::Seconds(time);
    }
}

}  // namespace game
