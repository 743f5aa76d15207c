#pragma once
#include "host/routine/Script.h"

namespace game {

// A star's copy that flies to the bar removes itself after `lifetime` seconds.
class StarCopy : public host::Script {
public:
    float lifetime = 1;

    void onStart() override { engine().destroy(&object(), lifetime); }

    static void describe(host::ClassInfo<StarCopy>& c) { c.field("lifetime", &StarCopy::lifetime); }
};

}  // namespace game
