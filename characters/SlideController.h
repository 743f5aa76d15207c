#pragma once
// A slide ("Slide" or "SmallSlide"): a ball brought to it is taken out of the
// hand and slides down with the slide's animation, then reappears, free and
// draggable, at the exit; a character brought to it slides down with its own
// animator state and laughs.
#include <string>

#include "host/routine/Script.h"

namespace game {

class SlideController : public host::Script {
public:
    host::Ref<host::Object> TempBall;   // the ball being slid
    std::string Name;                   // its name before sliding
    host::Ref<host::Object> Generated;  // the ball kept for copying

    void onTriggerEnter(host::Collider2D& collision) override;

    void Dealy();
    void EnableBallCollider();

    static void describe(host::ClassInfo<SlideController>& c);

private:
    void takeBall(host::Object& ball, host::Collider2D& collider);
    void takeCharacter(host::Object& character);
};

}  // namespace game
