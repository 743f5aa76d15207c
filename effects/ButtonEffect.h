#pragma once
// A button that rocks between +5 and -5 degrees.
#include "host/routine/Script.h"

namespace game {

class ButtonEffect : public host::Script {
public:
    void onStart() override;

    static void describe(host::ClassInfo<ButtonEffect>& c) { (void)c; }
};

}  // namespace game
