#pragma once
// The cabinet's left part: a toy that lands on it is kept where it landed,
// drawn among the cabinet's parts; characters (tag "Player", or any object with
// a character script) are not taken.
#include "host/routine/Script.h"

namespace game {

class CabinetLeftCollider : public host::Script {
public:
    void onCollisionEnter(const host::Collision2D& collision) override;

    static void describe(host::ClassInfo<CabinetLeftCollider>&) {}
};

}  // namespace game
