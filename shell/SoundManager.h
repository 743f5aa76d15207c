#pragma once
// The one persistent sound-effect player: every effect plays on the same
// audio source, so a new effect replaces the one that is playing. It also
// obeys the parents' sound and music switches: from the frame after a switch
// changes, every sound source but the music's (sound off) or the music's
// (music off) is muted.
#include <string>
#include <vector>

#include "host/core/Assets.h"
#include "host/routine/Script.h"
#include "kit/ScriptKit.h"

namespace host {
// Enough for the Ref below; the .cpp includes the full type.
class AudioSource;
}

namespace game {

using Clip = host::AssetRef<host::AudioClip>;

class SoundManager : public host::Script, public SoundPlayer {
public:
    // Empty until the first onCreate, so Instance() can return null.
    static host::Ref<SoundManager> instance_;
    static SoundManager* Instance() { return instance_.get(); }

    // The parents' switches (int, 1 on, 0 off; default 1).
    static constexpr const char* kSoundPref = "Sound";
    static constexpr const char* kMusicPref = "Music";

    Clip btnClick;
    // PianoClickes plays in turn, Numbers and Abc by number, and the other lists at random.
    std::vector<Clip> clickSound, PianoClickes, Numbers, BabySounds, BabyLaughing, DragonsRoar, particleSounds, Robot,
        Bird, Abc;
    host::Ref<host::AudioSource> Controller;
    Clip TelePhone, printer, Lamp, CoffeePour, flush, Cabin, Curtain, Door, Drink, Eat, VacumeCleaner, Token,
        SelectItem, paintingSound, TissueOut, TvClicked, Horse, trainHorn, Ouch, Toy, ToyFrog, WaterDropSound, BedToys,
        Celebration, LiftDoor, Ball1, Ball2, CoconutFalling, SandInBucket, SandOutFromBucket, BeachCrap, Octopus,
        Umberallah, EgyptAnimal, CampOpening, AirPump, FishingRod, EggCrack, EggBroken, WallBell, PhotoClick,
        CashMachineBtn, MachineSound, noCash, noCashAvailable, takeYourCash, OvenMachine, OvenBtn;
    // The piano clip to play next, not the last one played.
    int tempPianoIndex = 0;
    int tempNumber = 0;

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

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
    // Mutes what the switches turn off and lets go of what they turn on again.
    void applySwitches(bool sound, bool music);
    std::vector<host::Ref<host::AudioSource>> silenced_;  // muted by the switches (not by the scene)
    bool soundOn_ = true, musicOn_ = true;
};

// Plays one of the SoundManager's sounds, when there is one:
// playSound(&SoundManager::PlayRobot).
inline void playSound(void (SoundManager::*play)()) {
    if (SoundManager* s = SoundManager::Instance()) (s->*play)();
}

}  // namespace game
