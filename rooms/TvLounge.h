#pragma once
// The TV lounge: a dog portrait, a globe that spins, a telephone, a rocking
// horse, fish food for the aquarium and a radio with its music notes.
#include "host/core/Reflection.h"
#include "host/routine/Script.h"

namespace host {
class Animation;
class Animator;
}  // namespace host

namespace game {

class TvLounge : public host::Script {
public:
    static constexpr float kFishPoints = 50;
    static constexpr float kRadioPoints = 50;

    // --- set in the scene ---
    host::Ref<host::Animation> dogPotrait, horse, fishFood;
    host::Ref<host::Animation> radio;     // its first two children are the music notes
    host::Ref<host::Animator> telephone;  // state "TelePhoneRing"
    host::Ref<host::Object> glob;

    // --- state ---
    bool globStart = false;

    void onStart() override;
    void onUpdate() override;

    void w8();
    void DogPotraitClicked();
    void GlobClicked();
    void TelephoneClicked();
    void HorseClicked();
    void FishFoodClicked();
    void RadioClicked();

    static void describe(host::ClassInfo<TvLounge>& c);
};

}  // namespace game
