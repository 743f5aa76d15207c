#pragma once
// The star that flies across the room: every 17 s it sets off along one of the
// four paths "star_path1" to "star_path4", drawn at random, with its sparkles on.
#include "host/routine/Script.h"

namespace game {

class flying_star : public host::Script {
public:
    void onStart() override;

    // Starts one more run of the flight cycle beside any that is going.
    void startRun();
    // Stops every tween of the flying star.
    void stop();

    static void describe(host::ClassInfo<flying_star>& c);

private:
    host::Routine strt();
};

}  // namespace game
