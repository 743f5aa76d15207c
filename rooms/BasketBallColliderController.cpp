/*
 * Catches a ball that enters the hoop's trigger and later swaps it for a copy at the throwing
 * spot. onTriggerEnter takes the ball from the hand, stills it, keeps it in TempBall and Name, and
 * schedules Dealy, which starts the sound and the clip. EnableBallCollider works from those two
 * fields and returns early while TempBall is empty.
 */
#include "rooms/BasketBallColliderController.h"

#include "characters/DragAndDropOrlo.h"
#include "host/anim/Animation.h"
#include "host/physics/Collider2D.h"
#include "host/physics/Rigidbody2D.h"
#include "host/ui/Image.h"
#include "shell/SoundManager.h"

namespace game {

namespace {
constexpr int kCelebration = 33;
const host::Vec3 kThrowingSpot{-247.0988f, 40.54549f, 0};
}  // namespace

void BasketBallColliderController::onTriggerEnter(host::Collider2D& other) {
    host::Object& ball = other.object();
    if (ball.tag != "Ball") return;
    DragAndDropOrlo::letGo(ball);
    // Without gravity or speed the ball stays where it was caught instead of falling on through
    // the hoop.
    if (auto* body = ball.get<host::Rigidbody2D>()) {
        body->gravityScale = 0;
        body->setVelocity({0, 0});
    }
    TempBall.reset(&ball);
    // Saved before the rename below, because EnableBallCollider gives this name back.
    Name = ball.name;
    if (auto* box = ball.get<host::BoxCollider2D>()) box->setEnabled(false);
    ball.name = "BasketBall";
    ball.setParent(gameObject(), true);
    ball.setSiblingIndex(1);
    invoke("Dealy", 0.1f);
}

void BasketBallColliderController::Dealy() {
    if (SoundManager* s = SoundManager::Instance()) s->PlayObjectsSounds(kCelebration);
    if (auto* clip = object().get<host::Animation>()) clip->play();
}

void BasketBallColliderController::EnableBallCollider() {
    Generated = TempBall;
    host::Object* old = Generated.get();
    if (!old) return;
    engine().destroy(old);
    old->name = Name;
    DragAndDropOrlo* hand = DragAndDropOrlo::Instance();
    host::Object* parent = hand ? hand->ItemParent.get() : nullptr;
    host::Object* fresh = engine().instantiate(*old, parent);
    fresh->name = Name;
    if (auto* image = fresh->get<host::Image>()) image->setEnabled(true);
    if (auto* box = fresh->get<host::BoxCollider2D>()) {
        // The copy is made from the caught ball, whose box was switched off and whose gravity was
        // zeroed, so both are set again here.
        box->setEnabled(true);
        box->isTrigger = false;
    }
    if (auto* body = fresh->get<host::Rigidbody2D>()) body->gravityScale = 1;
    // A local position, so the spot is relative to ItemParent.
    fresh->localPosition = kThrowingSpot;
}

void BasketBallColliderController::describe(host::ClassInfo<BasketBallColliderController>& c) {
    c.field("TempBall", &BasketBallColliderController::TempBall)
        .field("Name", &BasketBallColliderController::Name)
        .field("Generated", &BasketBallColliderController::Generated)
        .method("Dealy", &BasketBallColliderController::Dealy)
        .method("EnableBallCollider", &BasketBallColliderController::EnableBallCollider);
}

}  // namespace game
