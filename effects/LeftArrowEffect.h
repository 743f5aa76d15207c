#pragma once
// An arrow that nudges 0.2 world units right and back every 0.5 s.
#include "host/routine/Script.h"

namespace game {

class LeftArrowEffect : public host::Script {
public:
    void onStart() override;

    static void describe(host::ClassInfo<LeftArrowEffect>& c) { (void)c; }
};

}  // namespace game
