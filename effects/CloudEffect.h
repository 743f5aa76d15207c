#pragma once
// A cloud that drifts from where it stands to (finalx, finaly) in `time`
// seconds, jumps back to (initialx, initialy) and drifts again.
#include "host/routine/Script.h"

namespace game {

class CloudEffect : public host::Script {
public:
    float finalx = 0, finaly = 0, initialx = 0, initialy = 0, time = 0;

    void onStart() override;
    void moveLeft();

    static void describe(host::ClassInfo<CloudEffect>& c);

private:
    host::Routine reposition();
};

}  // namespace game
