/*
 * Repeats the star's flight in an endless routine that pairs a path tween with the particle
 * effect.
 */
#include "rewards/flying_star.h"

#include <string>

#include "host/anim/ParticleSystem.h"
#include "host/tween/Tween.h"

namespace game {

void flying_star::onStart() { startRun(); }

void flying_star::startRun() { startRoutine(strt(), "strt"); }

host::Routine flying_star::strt() {
    for (;;) {
        co_await host::Seconds(9);
        if (auto* effect = object().get<host::ParticleSystem>()) effect->play();
        // The upper bound is exclusive, so the draw is 1 to 4.
        std::string path = "star_path" + std::to_string(engine().random.range(1, 5));
        host::tween::moveTo(object(), {{"path", path}, {"time", 7.0f}, {"easeType", "linear"}});
        host::tween::resume(object());
        // One second more than the 7 s flight, so the sparkles last until it has ended.
        co_await host::Seconds(8);
        if (auto* effect = object().get<host::ParticleSystem>()) effect->stop();
    }
}

// The routine itself goes on and starts a new flight in its next round.
void flying_star::stop() { host::tween::stop(object()); }

void flying_star::describe(host::ClassInfo<flying_star>& c) {
    c.method("strt", &flying_star::startRun).method("stop", &flying_star::stop);
}

}  // namespace game
