#pragma once
// A fridge shelf: whatever lands on it (a collision), and food (tag "CanEat")
// that passes into it, rests on it and moves with the fridge.
#include "host/routine/Script.h"

namespace game {

class FrigItemColliderController : public host::Script {
public:
    void onCollisionEnter(const host::Collision2D& collision) override;
    void onTriggerEnter(host::Collider2D& other) override;

    static void describe(host::ClassInfo<FrigItemColliderController>&) {}

private:
    void keep(host::Object& item);
};

}  // namespace game
