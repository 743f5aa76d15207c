#pragma once
// Something that patrols left and right between two local x positions: a
// car on the house map (it honks), fish in an aquarium (a tap makes them
// faster for a while), a crab (it clicks). It faces left with a positive x
// scale and right with a negative one.
#include "host/core/Reflection.h"
#include "host/routine/Script.h"

namespace host {
class AudioSource;
class ParticleSystem;
}  // namespace host

namespace game {

class MoveLeftRight : public host::Script {
public:
    static constexpr float kAquariumBoost = 100;

    // --- set in the scene ---
    float Left_X_Pos = 0, Right_X_Pos = 0;
    float tempScale = 1;  // must start equal to the object's x scale
    float MovingSpeed = 300;
    host::Ref<host::Object> tyre1, tyre2;   // may be empty
    host::Ref<host::ParticleSystem> Smoke;  // may be empty
    bool left = true, right = false;
    bool isStart = false;
    host::Ref<host::AudioSource> carHorn;

    // --- state ---
    float _clickedSpeed = 0;
    bool playhorn = false;

    void onStart() override;
    void onUpdate() override;

    void StartCar();
    void PlayCarHorn();
    void PlayCrabSound();
    void AquraimClicked();
    void SetDefaultValue();

    static void describe(host::ClassInfo<MoveLeftRight>& c);

private:
    void turn();
};

}  // namespace game
