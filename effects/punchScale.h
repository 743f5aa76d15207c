#pragma once
// A wobble of the scale, over and over.
#include "host/routine/Script.h"

namespace game {

class punchScale : public host::Script {
public:
    float x = 0, y = 0, time = 0;
    void onStart() override;

    static void describe(host::ClassInfo<punchScale>& c) {
        c.field("x", &punchScale::x).field("y", &punchScale::y).field("time", &punchScale::time);
    }
};

}  // namespace game
