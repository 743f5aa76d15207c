#pragma once
// An item that stays hidden until it has been unlocked: on start it reads the
// int stored under its own object name (1 = unlocked) and hides itself when
// that is 0 or missing. Without an ad network (nothing could unlock it) it shows.
#include "host/routine/Script.h"

namespace game {

class SpinnerItemsUnlock : public host::Script {
public:
    void onStart() override;

    static void describe(host::ClassInfo<SpinnerItemsUnlock>&) {}
};

}  // namespace game
