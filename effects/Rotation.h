#pragma once
// A wheel that spins from +5 degrees toward 15000 at 200 degrees a second, pass after pass.
#include "host/routine/Script.h"

namespace game {

class Rotation : public host::Script {
public:
    void onStart() override;

    static void describe(host::ClassInfo<Rotation>& c) { (void)c; }
};

}  // namespace game
