#pragma once
// The Play button: it pulses between its size and 1.06 times it.
#include "host/routine/Script.h"

namespace game {

class PlayButtonTween : public host::Script {
public:
    void onStart() override;

    static void describe(host::ClassInfo<PlayButtonTween>& c) { (void)c; }
};

}  // namespace game
