#pragma once
// An arrow that bobs 0.2 world units down and back every 0.5 s.
#include "host/routine/Script.h"

namespace game {

class DownArrowEffect : public host::Script {
public:
    void onStart() override;

    static void describe(host::ClassInfo<DownArrowEffect>& c) { (void)c; }
};

}  // namespace game
