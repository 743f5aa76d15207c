#pragma once
// A pinwheel that turns clockwise at 65 degrees a second without end.
#include "host/routine/Script.h"

namespace game {

class RotationAnim : public host::Script {
public:
    void onStart() override;

    static void describe(host::ClassInfo<RotationAnim>& c) { (void)c; }
};

}  // namespace game
