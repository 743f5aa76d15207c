#pragma once
// A hint that swings between where it stands and (xAxis, yAxis) further on,
// `time` seconds each way, for ever.
#include "host/routine/Script.h"

namespace game {

class IndicatorEffect : public host::Script {
public:
    float xAxis = 0, yAxis = 0, time = 0;

    void onStart() override;

    static void describe(host::ClassInfo<IndicatorEffect>& c) {
        c.field("xAxis", &IndicatorEffect::xAxis)
            .field("yAxis", &IndicatorEffect::yAxis)
            .field("time", &IndicatorEffect::time);
    }

private:
    host::Routine toandfro();
};

}  // namespace game
