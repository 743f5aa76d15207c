/*
 * Moves its object back and forth while isStart is set, and handles the taps that go with it. left
 * and right hold the direction and must agree with the sign of the x scale, so turn flips them
 * together. The two sound handlers share playhorn and carHorn. The boost works from _clickedSpeed,
 * which onStart has to save first.
 */
#include "rooms/MoveLeftRight.h"

#include "host/anim/ParticleSystem.h"
#include "host/audio/AudioSource.h"
#include "host/core/Scene.h"

namespace game {

void MoveLeftRight::onStart() {
    host::Scene* scene = engine().activeScene();
    // StartCar is a toggle: an object whose isStart is already true in the scene is halted here,
    // not started.
    if (scene && scene->name == "2.Selection") StartCar();
    _clickedSpeed = MovingSpeed;
}

void MoveLeftRight::turn() {
    left = !left;
    right = !right;
    // Works from tempScale, not from the current scale: with 1 in both, the first turn gives -1
    // and the next gives 1 again.
    tempScale = -tempScale;
    object().localScale.x = tempScale;
}

// A turn and the first step the other way happen in the same frame.
void MoveLeftRight::onUpdate() {
    if (!isStart) return;
    if (host::Object* t = tyre1.get()) t->localRotationZ += 5;
    if (host::Object* t = tyre2.get()) t->localRotationZ += 5;
    host::Object& o = object();
    float step = MovingSpeed * engine().time.deltaTime;
    if (left) {
        if (o.localScale.x > 0 && o.localPosition.x > Left_X_Pos)
            o.localPosition.x -= step;
        else
            turn();
    }
    // Not an else: a turn made just above has set right, so the step back follows at once. A turn
    // made in this block sets left, which is looked at in the next frame.
    if (right) {
        if (o.localScale.x < 0 && o.localPosition.x < Right_X_Pos)
            o.localPosition.x += step;
        else
            turn();
    }
}

void MoveLeftRight::StartCar() {
    isStart = !isStart;
    if (host::ParticleSystem* smoke = Smoke.get()) {
        if (isStart)
            smoke->play();
        else
            smoke->stop();
    }
}

// A tap honks for at most 5 s; a second tap stops it at once.
void MoveLeftRight::PlayCarHorn() {
    bool wasPlaying = playhorn;
    playhorn = !playhorn;
    if (wasPlaying) {
        // The 5 s timeout calls this same method and lands in this branch. After an early tap the
        // pending call must go, or it would find playhorn false and start the horn again.
        cancelInvoke("PlayCarHorn");
        if (host::AudioSource* horn = carHorn.get()) horn->stop();
    } else {
        if (host::AudioSource* horn = carHorn.get()) horn->play();
        invoke("PlayCarHorn", 5);
    }
}

void MoveLeftRight::PlayCrabSound() {
    bool wasPlaying = playhorn;
    playhorn = !playhorn;
    host::AudioSource* sound = carHorn.get();
    if (!sound) return;
    if (wasPlaying)
        sound->stop();
    else
        sound->play();
}

void MoveLeftRight::AquraimClicked() {
    // Adds to the saved speed, not the current one, so quick taps do not pile up: 300 becomes 400
    // and stays 400. Dropping the pending reset gives the last tap its full 5 s.
    MovingSpeed = _clickedSpeed + kAquariumBoost;
    cancelInvoke("SetDefaultValue");
    invoke("SetDefaultValue", 5);
}

void MoveLeftRight::SetDefaultValue() { MovingSpeed = _clickedSpeed; }

void MoveLeftRight::describe(host::ClassInfo<MoveLeftRight>& c) {
    c.field("Left_X_Pos", &MoveLeftRight::Left_X_Pos)
        .field("Right_X_Pos", &MoveLeftRight::Right_X_Pos)
        .field("tempScale", &MoveLeftRight::tempScale)
        .field("MovingSpeed", &MoveLeftRight::MovingSpeed)
        .field("tyre1", &MoveLeftRight::tyre1)
        .field("tyre2", &MoveLeftRight::tyre2)
        .field("Smoke", &MoveLeftRight::Smoke)
        .field("left", &MoveLeftRight::left)
        .field("right", &MoveLeftRight::right)
        .field("isStart", &MoveLeftRight::isStart)
        .field("carHorn", &MoveLeftRight::carHorn)
        .field("_clickedSpeed", &MoveLeftRight::_clickedSpeed)
        .field("playhorn", &MoveLeftRight::playhorn)
        .method("StartCar", &MoveLeftRight::StartCar)
        .method("PlayCarHorn", &MoveLeftRight::PlayCarHorn)
        .method("PlayCrabSound", &MoveLeftRight::PlayCrabSound)
        .method("AquraimClicked", &MoveLeftRight::AquraimClicked)
        .method("SetDefaultValue", &MoveLeftRight::SetDefaultValue);
}

}  // namespace game
