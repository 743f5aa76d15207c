#pragma once
// Finger moves on a CharacterWorld for the eating and dress-up tests: press on
// an object, slide the finger in a straight line, let go, and wait for a
// condition frame by frame.
#include <functional>

#include "CharacterWorld.h"

namespace chartest {

struct FingerMoves {
    CharacterWorld& w;
    host::Vec3 at;  // where the finger is (world)

    // Finger down on `o` (the hand picks it up in this frame).
    void press(const host::Object& o) {
        at = o.position();
        w.touchWorld(at);
        w.step();
    }
    // Slides the held finger to `to` over `frames` frames.
    void slideTo(host::Vec3 to, int frames = 6) {
        host::Vec3 from = at;
        for (int i = 1; i <= frames; ++i) {
            at = from + (to - from) * (float(i) / float(frames));
            w.touchWorld(at);
            w.step();
        }
    }
    void carry(const host::Object& o, host::Vec3 to) {
        press(o);
        slideTo(to);
    }
    void letGo() {
        w.release();
        w.step();
    }
};

// Steps one frame at a time until `done` holds; false after `maxFrames`.
inline bool stepUntil(CharacterWorld& w, const std::function<bool()>& done, int maxFrames = 60) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        w.step();
    }
    return done();
}

}  // namespace chartest
