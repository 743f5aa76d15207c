#pragma once
// A hint that swings out by (xAxis, yAxis) and back in `time` seconds each
// way, pausing 0.1 s before each swing out.
#include "host/routine/Script.h"

namespace game {

class ToAndFro : public host::Script {
public:
    float xAxis = 0, yAxis = 0, time = 0;

    void onStart() override;

    static void describe(host::ClassInfo<ToAndFro>& c) {
        c.field("xAxis", &ToAndFro::xAxis).field("yAxis", &ToAndFro::yAxis).field("time", &ToAndFro::time);
    }

private:
    host::Routine toandfro();
};

}  // namespace game
