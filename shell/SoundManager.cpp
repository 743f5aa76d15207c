/*
 * Plays the game's sound effects through one audio source and enforces the sound and music
 * switches on the sources in the scenes. The first instance to be created claims `instance_` and
 * registers itself as the sound player; later ones destroy their object. The public play methods
 * choose a clip by number, by turn or at random and hand it to play, which needs the source that
 * onStart puts in Controller. Separately, onUpdate reads the switches from the preferences and
 * lets applySwitches mute or unmute, with `silenced_` remembering which sources it muted.
 */
#include "shell/SoundManager.h"

#include "host/audio/AudioSource.h"
#include "host/services/PrefStore.h"
#include "shell/BgSound.h"

namespace game {

// Claimed in onCreate and read through Instance(), which gives null while there is no manager.
host::Ref<SoundManager> SoundManager::instance_;

namespace {
// PlayObjectsSounds numbers, 1 to 48, in table order.
constexpr Clip SoundManager::*kObjectSounds[] = {
    &SoundManager::TelePhone,
    &SoundManager::Lamp,
    &SoundManager::printer,
    &SoundManager::CoconutFalling,
    &SoundManager::CoffeePour,
    &SoundManager::SandInBucket,
    &SoundManager::SandOutFromBucket,
    &SoundManager::BeachCrap,
    &SoundManager::flush,
    &SoundManager::Cabin,
    &SoundManager::Ball1,
    &SoundManager::Ball2,
    &SoundManager::Curtain,
    &SoundManager::Eat,
    &SoundManager::Drink,
    &SoundManager::Door,
    &SoundManager::Octopus,
    &SoundManager::Umberallah,
    &SoundManager::EgyptAnimal,
    &SoundManager::VacumeCleaner,
    &SoundManager::Token,
    &SoundManager::SelectItem,
    &SoundManager::paintingSound,
    &SoundManager::TissueOut,
    &SoundManager::TvClicked,
    &SoundManager::Horse,
    &SoundManager::trainHorn,
    &SoundManager::Ouch,
    &SoundManager::Toy,
    &SoundManager::ToyFrog,
    &SoundManager::WaterDropSound,
    &SoundManager::BedToys,
    &SoundManager::Celebration,
    &SoundManager::LiftDoor,
    &SoundManager::CampOpening,
    &SoundManager::AirPump,
    &SoundManager::FishingRod,
    &SoundManager::EggCrack,
    &SoundManager::EggBroken,
    &SoundManager::WallBell,
    &SoundManager::PhotoClick,
    &SoundManager::CashMachineBtn,
    &SoundManager::MachineSound,
    &SoundManager::noCash,
    &SoundManager::noCashAvailable,
    &SoundManager::takeYourCash,
    &SoundManager::OvenMachine,
    &SoundManager::OvenBtn,
};
// Ties the table to the documented range 1 to 48. It checks the count only: swapping two entries
// still compiles but changes what their numbers play.
static_assert(std::size(kObjectSounds) == 48);
}  // namespace

void SoundManager::onCreate() {
    SoundManager* current = instance_.get();
    // A duplicate leaves before the lines below, so it neither replaces the registered sound
    // player nor survives scene loads.
    if (current && current != this) {
        engine().destroy(gameObject());
        return;
    }
    instance_.reset(this);
    soundPlayer().provide(*this, *this);
    engine().dontDestroyOnLoad(gameObject());
}

// Replaces whatever the described Controller field held with the source on this object. Without
// one, play does nothing.
void SoundManager::onStart() { Controller.reset(object().get<host::AudioSource>()); }

void SoundManager::onUpdate() {
    // Only the claimed instance may act on the switches; another one would keep its own
    // `silenced_` list.
    if (instance_.get() != this) return;
    host::PrefStore& prefs = host::prefs();
    bool sound = prefs.getInt(kSoundPref, 1) != 0, music = prefs.getInt(kMusicPref, 1) != 0;
    // While everything plays there is nothing to do; while a switch is off, sources of newly
    // loaded scenes are muted too.
    if (sound && music && soundOn_ && musicOn_) return;
    applySwitches(sound, music);
}

// Releases first, then stores the new state, then mutes. onUpdate compares against the stored
// state, so after both switches come back on this runs once more to unmute, and later frames
// return early.
void SoundManager::applySwitches(bool sound, bool music) {
    // A source counts as music when its object carries either background-sound script; all other
    // sources follow the sound switch.
    auto isMusic = [](const host::Object& o) { return o.get<BgSoundController>() || o.get<BgSoundScript>(); };
    // Runs only when a switch goes from off to on. If sound returns while music stays off, effect
    // sources are unmuted and dropped from the list, and music sources stay in it.
    if ((sound && !soundOn_) || (music && !musicOn_)) {
        // Switched back on: unmute what the switches muted, where that switch is on now.
        std::erase_if(silenced_, [&](const host::Ref<host::AudioSource>& ref) {
            host::AudioSource* s = ref.get();
            // The source is gone, so its entry is dropped.
            if (!s) return true;
            bool on = isMusic(s->object()) ? music : sound;
            if (on) s->mute = false;
            return on;
        });
    }
    soundOn_ = sound;
    musicOn_ = music;
    if (sound && music) return;
    for (host::AudioSource* s : engine().findObjectsOfType<host::AudioSource>()) {
        // Skipping sources that are already muted keeps the list free of repeats, as this runs
        // every frame while a switch is off. It also keeps mutes set by others out of the list, so
        // they are not undone later.
        if (s->mute || (isMusic(s->object()) ? music : sound)) continue;
        s->mute = true;
        silenced_.emplace_back(s);
    }
}

// Every effect goes through here, and changing the clip on the shared source is what makes a new
// effect replace the current one.
void SoundManager::play(const Clip& clip) {
    host::AudioSource* source = Controller.get();
    if (!source) return;
    source->clip = clip;
    source->play();
}

// A pick from an empty list plays nothing.
void SoundManager::playRandom(const std::vector<Clip>& clips) {
    if (clips.empty()) return;
    // Using the pick as an index relies on range leaving out its upper bound: four clips must give
    // 0 to 3. The pick stays readable in tempNumber.
    tempNumber = engine().random.range(0, int(clips.size()));
    play(clips[size_t(tempNumber)]);
}

const Clip* SoundManager::objectSound(int n) const {
    if (n < 1 || n > int(std::size(kObjectSounds))) return nullptr;
    // Numbers start at 1 and the table at 0, so 2 reads entry 1, Lamp. The order is that of
    // kObjectSounds, not that of the declarations, where printer comes second.
    return &(this->*kObjectSounds[n - 1]);
}

void SoundManager::playBtnClicked() { play(btnClick); }

// Picks at random like playRandom, but leaves tempNumber untouched; playParticleSound does the
// same.
void SoundManager::playClick() {
    if (clickSound.empty()) return;
    play(clickSound[size_t(engine().random.range(0, int(clickSound.size())))]);
}

void SoundManager::playParticleSound() {
    if (particleSounds.empty()) return;
    play(particleSounds[size_t(engine().random.range(0, int(particleSounds.size())))]);
}

void SoundManager::PlayObjectsSounds(int ObjIndex) {
    // A number outside the table gives null and leaves the current sound playing.
    if (const Clip* c = objectSound(ObjIndex)) play(*c);
}

void SoundManager::PlayPiano() {
    if (PianoClickes.empty()) return;
    // The index is a described field and the list may be any length, so a value outside it starts
    // again from the first clip.
    if (tempPianoIndex < 0 || tempPianoIndex >= int(PianoClickes.size())) tempPianoIndex = 0;
    play(PianoClickes[size_t(tempPianoIndex)]);
    // Steps through the clips in order and wraps: three clips play as 0, 1, 2, 0.
    tempPianoIndex = tempPianoIndex + 1 >= int(PianoClickes.size()) ? 0 : tempPianoIndex + 1;
}

// Counts from 1, so 1 plays the first clip; other numbers outside the list are ignored.
void SoundManager::NumbersClicked(int number) {
    if (number >= 1 && number <= int(Numbers.size())) play(Numbers[size_t(number - 1)]);
}

// Unlike NumbersClicked this counts from 0, so 0 plays the first clip.
void SoundManager::playAbc(int number) {
    if (number >= 0 && number < int(Abc.size())) play(Abc[size_t(number)]);
}

void SoundManager::PlayBabySounds() { playRandom(BabySounds); }
void SoundManager::PlayLaughSounds() { playRandom(BabyLaughing); }
void SoundManager::PlayDragonRoar() { playRandom(DragonsRoar); }
void SoundManager::PlayRobot() { playRandom(Robot); }
void SoundManager::PlayBirds() { playRandom(Bird); }

void SoundManager::StopSound() {
    if (host::AudioSource* source = Controller.get()) {
        source->stop();
        // Clearing the clip as well leaves the source with nothing to replay until play sets
        // another.
        source->clip.reset();
    }
}

// Publishes fields and methods under string names. A new object sound needs an entry in the table
// below as well as one in kObjectSounds, since the two lists are separate and ordered differently.
void SoundManager::describe(host::ClassInfo<SoundManager>& c) {
    c.field("btnClick", &SoundManager::btnClick)
        .field("clickSound", &SoundManager::clickSound)
        .field("PianoClickes", &SoundManager::PianoClickes)
        .field("Numbers", &SoundManager::Numbers)
        .field("BabySounds", &SoundManager::BabySounds)
        .field("BabyLaughing", &SoundManager::BabyLaughing)
        .field("DragonsRoar", &SoundManager::DragonsRoar)
        .field("particleSounds", &SoundManager::particleSounds)
        .field("Robot", &SoundManager::Robot)
        .field("Bird", &SoundManager::Bird)
        .field("Abc", &SoundManager::Abc)
        .field("Controller", &SoundManager::Controller)
        .field("tempPianoIndex", &SoundManager::tempPianoIndex)
        .field("tempNumber", &SoundManager::tempNumber);
    // The 48 object sounds, declared in this order.
    static const std::pair<const char*, Clip SoundManager::*> clips[] = {
        {"TelePhone", &SoundManager::TelePhone},
        {"printer", &SoundManager::printer},
        {"Lamp", &SoundManager::Lamp},
        {"CoffeePour", &SoundManager::CoffeePour},
        {"flush", &SoundManager::flush},
        {"Cabin", &SoundManager::Cabin},
        {"Curtain", &SoundManager::Curtain},
        {"Door", &SoundManager::Door},
        {"Drink", &SoundManager::Drink},
        {"Eat", &SoundManager::Eat},
        {"VacumeCleaner", &SoundManager::VacumeCleaner},
        {"Token", &SoundManager::Token},
        {"SelectItem", &SoundManager::SelectItem},
        {"paintingSound", &SoundManager::paintingSound},
        {"TissueOut", &SoundManager::TissueOut},
        {"TvClicked", &SoundManager::TvClicked},
        {"Horse", &SoundManager::Horse},
        {"trainHorn", &SoundManager::trainHorn},
        {"Ouch", &SoundManager::Ouch},
        {"Toy", &SoundManager::Toy},
        {"ToyFrog", &SoundManager::ToyFrog},
        {"WaterDropSound", &SoundManager::WaterDropSound},
        {"BedToys", &SoundManager::BedToys},
        {"Celebration", &SoundManager::Celebration},
        {"LiftDoor", &SoundManager::LiftDoor},
        {"Ball1", &SoundManager::Ball1},
        {"Ball2", &SoundManager::Ball2},
        {"CoconutFalling", &SoundManager::CoconutFalling},
        {"SandInBucket", &SoundManager::SandInBucket},
        {"SandOutFromBucket", &SoundManager::SandOutFromBucket},
        {"BeachCrap", &SoundManager::BeachCrap},
        {"Octopus", &SoundManager::Octopus},
        {"Umberallah", &SoundManager::Umberallah},
        {"EgyptAnimal", &SoundManager::EgyptAnimal},
        {"CampOpening", &SoundManager::CampOpening},
        {"AirPump", &SoundManager::AirPump},
        {"FishingRod", &SoundManager::FishingRod},
        {"EggCrack", &SoundManager::EggCrack},
        {"EggBroken", &SoundManager::EggBroken},
        {"WallBell", &SoundManager::WallBell},
        {"PhotoClick", &SoundManager::PhotoClick},
        {"CashMachineBtn", &SoundManager::CashMachineBtn},
        {"MachineSound", &SoundManager::MachineSound},
        {"noCash", &SoundManager::noCash},
        {"noCashAvailable", &SoundManager::noCashAvailable},
        {"takeYourCash", &SoundManager::takeYourCash},
        {"OvenMachine", &SoundManager::OvenMachine},
        {"OvenBtn", &SoundManager::OvenBtn},
    };
    // Each pair holds a name and a member pointer, so one loop registers all the object sounds.
    // The order here has no bearing on the numbers PlayObjectsSounds takes.
    for (auto& [name, member] : clips) c.field(name, member);
    c.method("playBtnClicked", &SoundManager::playBtnClicked)
        .method("playClick", &SoundManager::playClick)
        .method("playParticleSound", &SoundManager::playParticleSound)
        .method("PlayObjectsSounds", &SoundManager::PlayObjectsSounds)
        .method("PlayPiano", &SoundManager::PlayPiano)
        .method("NumbersClicked", &SoundManager::NumbersClicked)
        .method("playAbc", &SoundManager::playAbc)
        .method("PlayBabySounds", &SoundManager::PlayBabySounds)
        .method("PlayLaughSounds", &SoundManager::PlayLaughSounds)
        .method("PlayDragonRoar", &SoundManager::PlayDragonRoar)
        .method("PlayRobot", &SoundManager::PlayRobot)
        .method("PlayBirds", &SoundManager::PlayBirds)
        .method("StopSound", &SoundManager::StopSound);
}

}  // namespace game
