/*
 * Drifts a cloud in repeated passes: moveLeft starts a tween and a timer of equal length, and the
 * timer's end starts the next pass.
 */
#include "effects/CloudEffect.h"

#include "host/tween/Tween.h"

namespace game {

void CloudEffect::onStart() { moveLeft(); }

void CloudEffect::moveLeft() {
    startRoutine(reposition(), "reposition");
    host::tween::moveTo(object(), {{"x", finalx}, {"y", finaly}, {"time", time}, {"easeType", "linear"}});
}

// Waits as long as the tween runs, so the jump comes at the end of the drift; z becomes 0 there.
host::Routine CloudEffect::reposition() {
    co_await host::Seconds(time);
    object().setPosition({initialx, initialy, 0});
    moveLeft();
}

void CloudEffect::describe(host::ClassInfo<CloudEffect>& c) {
    c.field("finalx", &CloudEffect::finalx)
        .field("finaly", &CloudEffect::finaly)
        .field("initialx", &CloudEffect::initialx)
        .field("initialy", &CloudEffect::initialy)
        .field("time", &CloudEffect::time)
        .method("moveLeft", &CloudEffect::moveLeft);
}

}  // namespace game
