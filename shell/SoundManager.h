#pragma once
// The one persistent sound-effect player: every effect plays on the same
// audio source, so a new effect replaces the one that is playing.
#include <string>
#include <vector>

#include "host/core/Assets.h"
#include "host/routine/Script.h"
#include "kit/ScriptKit.h"

namespace host {
class AudioSource;
}

namespace game {

using Clip = host::AssetRef<host::AudioClip>;

class SoundManager : public host::Script, public SoundPlayer {
public:
    static host::Ref<SoundManager> instance_;
    static SoundManager* Instance() { return instance_.get(); }

    Clip btnClick;
    std::vector<Clip> clickSound, PianoClickes, Numbers, BabySounds, BabyLaughing, DragonsRoar, particleSounds, Robot,
        Bird, Abc;
    host::Ref<host::AudioSource> Controller;
    Clip TelePhone, printer, Lamp, CoffeePour, flush, Cabin, Curtain, Door, Drink, Eat, VacumeCleaner, Token,
        SelectItem, paintingSound, TissueOut, TvClicked, Horse, trainHorn, Ouch, Toy, ToyFrog, WaterDropSound, BedToys,
        Celebration, LiftDoor, Ball1, Ball2, CoconutFalling, SandInBucket, SandOutFromBucket, BeachCrap, Octopus,
        Umberallah, EgyptAnimal, CampOpening, AirPump, FishingRod, EggCrack, EggBroken, WallBell, PhotoClick,
        CashMachineBtn, MachineSound, noCash, noCashAvailable, takeYourCash, OvenMachine, OvenBtn;
    int tempPianoIndex = 0;
    int tempNumber = 0;

    void onCreate() override;
    void onStart() override;

    void playBtnClicked();
    void playClick() override;
    void playParticleSound();
    void PlayObjectsSounds(int ObjIndex) override;
    void PlayPiano();
    void NumbersClicked(int number);
    void playAbc(int number);
    void PlayBabySounds();
    void PlayLaughSounds();
    void PlayDragonRoar();
    void PlayRobot();
    void PlayBirds();
    void StopSound() override;

    // The clip that PlayObjectsSounds(n) plays; none outside 1..48.
    const Clip* objectSound(int n) const;

    static void describe(host::ClassInfo<SoundManager>& c);

private:
    void play(const Clip& clip);
    void playRandom(const std::vector<Clip>& clips);
};

// Plays one of the SoundManager's sounds, when there is one:
// playSound(&SoundManager::PlayRobot).
inline void playSound(void (SoundManager::*play)()) {
    if (SoundManager* s = SoundManager::Instance()) (s->*play)();
}

}  // namespace game
