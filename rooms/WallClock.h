#pragma once
// A wall clock: a tap starts the hands turning and the bell ringing, the next
// tap stops both.
#include "host/core/Reflection.h"
#include "host/routine/Script.h"

namespace host {
class Animation;
}  // namespace host

namespace game {

class WallClock : public host::Script {
public:
    static constexpr float kMinuteStep = -5;  // degrees per frame
    static constexpr float kHourStep = -2;

    host::Ref<host::Object> Mint, Hour;  // minute and hour hands
    host::Ref<host::Animation> bell;     // may be empty
    bool isStart = false;

    void onUpdate() override;
    void StartClock();

    static void describe(host::ClassInfo<WallClock>& c);
};

}  // namespace game
