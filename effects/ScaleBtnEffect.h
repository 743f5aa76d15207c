#pragma once
// A button that swells to 1.1 with a springy ease and back.
#include "host/routine/Script.h"

namespace game {

class ScaleBtnEffect : public host::Script {
public:
    void onStart() override;

    static void describe(host::ClassInfo<ScaleBtnEffect>& c) { (void)c; }
};

}  // namespace game
