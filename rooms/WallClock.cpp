/*
 * Switches hands, bell and sound from one flag. StartClock flips isStart and starts or stops the
 * bell's clip and the object's own AudioSource, and onUpdate turns the hands while the flag is
 * set. Parts that are not there are skipped.
 */
#include "rooms/WallClock.h"

#include "host/anim/Animation.h"
#include "host/audio/AudioSource.h"

namespace game {

void WallClock::StartClock() {
    isStart = !isStart;
    host::AudioSource* sound = object().get<host::AudioSource>();
    if (isStart) {
        if (host::Animation* b = bell.get()) b->play();
        if (sound) sound->play();
    } else {
        if (host::Animation* b = bell.get()) b->stop();
        if (sound) sound->stop();
    }
}

void WallClock::onUpdate() {
    if (!isStart) return;
    // At 5 and 2 degrees per frame, a full circle takes 72 frames for Mint and 180 for Hour.
    if (host::Object* m = Mint.get()) m->localRotationZ += kMinuteStep;
    if (host::Object* h = Hour.get()) h->localRotationZ += kHourStep;
}

void WallClock::describe(host::ClassInfo<WallClock>& c) {
    c.field("Mint", &WallClock::Mint)
        .field("Hour", &WallClock::Hour)
        .field("bell", &WallClock::bell)
        .field("isStart", &WallClock::isStart)
        .method("StartClock", &WallClock::StartClock);
}

}  // namespace game
