#pragma once
// An arrow that squeezes its width to 0.98 and back.
#include "host/routine/Script.h"

namespace game {

class ArrowEffect : public host::Script {
public:
    void onStart() override;

    static void describe(host::ClassInfo<ArrowEffect>& c) { (void)c; }
};

}  // namespace game
