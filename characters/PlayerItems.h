#pragma once
// An item worn on a character's body. Pulling it off the body (a press on it
// while it hangs under "Body") leaves a copy of it in place, so the character
// keeps wearing one while the pressed one is carried away.
#include "host/routine/Script.h"

namespace game {

class PlayerEatingController;

class PlayerItems : public host::Script {
public:
    host::Ref<PlayerEatingController> pec;  // of the parent's parent, taken at start
    host::Ref<host::Object> tempObj;        // the last copy made

    void onStart() override;
    void onPointerDown(const host::PointerEvent& e) override;

    static void describe(host::ClassInfo<PlayerItems>& c);
};

}  // namespace game
