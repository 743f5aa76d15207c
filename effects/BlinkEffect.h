#pragma once
// A sparkle that blinks: its image turns invisible and visible again after
// random waits of up to 1 s each, for as long as it exists.
#include "host/routine/Script.h"

namespace game {

class BlinkEffect : public host::Script {
public:
    float time = 0;  // the last random wait

    void onStart() override;

    static void describe(host::ClassInfo<BlinkEffect>& c) { c.field("time", &BlinkEffect::time); }

private:
    host::Routine blinkEffect();
};

}  // namespace game
