#include "characters/SlideController.h"

#include "characters/DragAndDropOrlo.h"
#include "host/anim/Animation.h"
#include "host/anim/Animator.h"
#include "host/physics/Collider2D.h"
#include "host/physics/Rigidbody2D.h"
#include "host/ui/Image.h"
#include "kit/ScriptKit.h"
#include "shell/SoundManager.h"

namespace game {

namespace {

DragAndDropOrlo* roomHand() {
    if (DragAndDropOrlo* hand = DragAndDropOrlo::Instance()) return hand;
    return host::engine().findObjectOfType<DragAndDropOrlo>();
}

// The slide takes `o` over: when the hand holds it, the hand lets go of it.
void takeOutOfHand(host::Object& o) {
    DragAndDropOrlo* hand = roomHand();
    if (hand && hand->draggedObject.get() == &o) hand->draggedObject.reset();
}

void stopFalling(host::Object& o, const char* what) {
    host::Rigidbody2D& rb = need(o.get<host::Rigidbody2D>(), what);
    rb.gravityScale = 0;
    rb.setVelocity({0, 0});
}

}  // namespace

void SlideController::onTriggerEnter(host::Collider2D& collision) {
    host::Object& o = collision.object();
    if (o.tag == "Player")
        takeBall(o, collision);
    else if (o.tag == "Character")
        takeCharacter(o);
}

void SlideController::takeBall(host::Object& ball, host::Collider2D& collider) {
    takeOutOfHand(ball);
    stopFalling(ball, "Rigidbody2D of the ball");
    TempBall.reset(&ball);
    Name = ball.name;
    collider.setEnabled(false);
    ball.name = "Bunny";  // the slide's animation moves its child of this name
    ball.setParent(&object(), true);
    ball.setAsFirstSibling();  // drawn behind the slide
    invoke("Dealy", 0.1f);
}

void SlideController::takeCharacter(host::Object& character) {
    // Only a character made for riding (one with the slide's animator) is taken;
    // any other is left where it is rather than stuck weightless on the slide.
    host::Animator* ride = character.get<host::Animator>();
    if (!ride) return;
    // The slide's animation, not the finger, moves the character from here on;
    // without gravity it stays on the chute instead of falling through the
    // floor with the trigger colliders it was carried with. The ride's end
    // (PlayerSittingController.DisableAnimator) stands it on its feet again.
    takeOutOfHand(character);
    stopFalling(character, "Rigidbody2D of the character");
    character.setParent(&object(), true);
    character.setAsFirstSibling();
    ride->setEnabled(true);
    playSound(&SoundManager::PlayLaughSounds);
    if (object().name == "Slide")
        ride->play("CharacterBig");
    else if (object().name == "SmallSlide")
        ride->play("CharacterSmallSlide");
}

void SlideController::Dealy() { need(object().get<host::Animation>(), "Animation of the slide").play(); }

void SlideController::EnableBallCollider() {
    Generated = TempBall;
    engine().destroy(TempBall.get());
    host::Object* ball = Generated.get();
    if (!ball) return;
    DragAndDropOrlo& hand = need(roomHand(), "DragAndDropOrlo");
    host::Object* copy = engine().instantiate(*ball, &need(hand.ItemParent, "DragAndDropOrlo.ItemParent"));
    copy->name = Name;
    if (auto* image = copy->get<host::Image>()) image->setEnabled(true);
    // The ball was taken while carried (a weightless trigger): it comes out solid and falling.
    if (auto* collider = copy->get<host::BoxCollider2D>()) {
        collider->setEnabled(true);
        collider->isTrigger = false;
    }
    if (auto* body = copy->get<host::Rigidbody2D>()) body->gravityScale = 1;
    if (object().name == "Slide")
        copy->localPosition = {-768.9f, -6.5f, 0};
    else if (object().name == "SmallSlide")
        copy->localPosition = {-493.9745f, 6.577698f, 0};
}

void SlideController::describe(host::ClassInfo<SlideController>& c) {
    c.field("TempBall", &SlideController::TempBall)
        .field("Name", &SlideController::Name)
        .field("Generated", &SlideController::Generated)
        .method("Dealy", &SlideController::Dealy)
        .method("EnableBallCollider", &SlideController::EnableBallCollider);
}

}  // namespace game
