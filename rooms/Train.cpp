/*
 * Runs the train as a toggle plus a step per frame: StartTrain flips IsStart and the running
 * sound, and onUpdate moves the object while the flag is set. onStart goes through the same
 * toggle, so IsStart must be false in the scene for the train to set off by itself.
 */
#include "rooms/Train.h"

#include "host/audio/AudioSource.h"
#include "host/core/Time.h"
#include "shell/SoundManager.h"

namespace game {

namespace {
constexpr int kTrainHorn = 27;
constexpr float kTyreTurn = 5;  // degrees a frame
}  // namespace

void Train::onStart() { StartTrain(); }

void Train::StartTrain() {
    if (SoundManager* s = SoundManager::Instance()) s->PlayObjectsSounds(kTrainHorn);
    IsStart = !IsStart;
    host::AudioSource* running = object().get<host::AudioSource>();
    // The flag has flipped by now, so a train without an AudioSource still drives.
    if (!running) return;
    if (IsStart)
        running->play();
    else
        running->stop();
}

void Train::onUpdate() {
    if (!IsStart) return;
    for (auto& tyre : Tyres)
        if (host::Object* t = tyre.get()) t->localRotationZ += kTyreTurn;
    host::Vec3& p = object().localPosition;
    // With StartPosition 600, EndingPosition -600 and Speed 200 a lap takes 6 s. Any overshoot is
    // dropped, as the next lap starts exactly at 600.
    if (EndingPosition < p.x)
        p = {p.x - Speed * host::engine().time.deltaTime, p.y, 0};
    else
        p = {StartPosition, p.y, 0};
}

void Train::describe(host::ClassInfo<Train>& c) {
    c.field("StartPosition", &Train::StartPosition)
        .field("EndingPosition", &Train::EndingPosition)
        .field("Speed", &Train::Speed)
        .field("Tyres", &Train::Tyres)
        .field("IsStart", &Train::IsStart)
        .method("StartTrain", &Train::StartTrain);
}

}  // namespace game
