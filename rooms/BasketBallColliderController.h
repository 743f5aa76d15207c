#pragma once
// The basketball hoop: a ball let go into it leaves the hand, sits in the hoop
// while its celebration plays, and comes back as a fresh ball at the throwing
// spot when the hoop's clip calls EnableBallCollider.
#include <string>

#include "host/core/Ref.h"
#include "host/routine/Script.h"

namespace game {

class BasketBallColliderController : public host::Script {
public:
    host::Ref<host::Object> TempBall;   // the ball in the hoop
    std::string Name;                   // its name before it entered the hoop
    host::Ref<host::Object> Generated;  // the ball being replaced

    void Dealy();
    void EnableBallCollider();

    void onTriggerEnter(host::Collider2D& other) override;

    static void describe(host::ClassInfo<BasketBallColliderController>& c);
};

}  // namespace game
