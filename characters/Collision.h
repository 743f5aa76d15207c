#pragma once
// Whatever touches this object stops falling: its gravity is switched off.
#include "host/routine/Script.h"

namespace game {

class Collision : public host::Script {
public:
    void onTriggerEnter(host::Collider2D& other) override;
    void onCollisionEnter(const host::Collision2D& collision) override;

    static void describe(host::ClassInfo<Collision>&) {}
};

}  // namespace game
