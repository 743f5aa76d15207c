#pragma once
// A padlock that answers a tap: it wiggles (a quick turn to each side and a
// little pop) with an "uh-oh", so a child who cannot read sees that the thing
// behind it is still locked. `itemchk` gives one to each padlock it shows;
// the padlock takes taps from then on.
#include "host/routine/Script.h"

namespace game {

class PadlockAnswer : public host::Script {
public:
    void onStart() override;
    void Answer();

    static void describe(host::ClassInfo<PadlockAnswer>& c);

private:
    host::Routine wiggle();
    bool wiggling_ = false;
};

}  // namespace game
