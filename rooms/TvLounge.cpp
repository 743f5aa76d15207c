/*
 * Answers taps on the lounge's props and turns the globe frame by frame. Most handlers play a clip
 * on the prop they look up; the horse and the radio ask the clip itself whether it is running and
 * so toggle without a flag, while the globe keeps its state in globStart, which onUpdate reads.
 * Fish food and radio also add achievement points.
 */
#include "rooms/TvLounge.h"

#include "ads/AssignAdIds_QZ.h"
#include "host/anim/Animation.h"
#include "host/anim/Animator.h"
#include "kit/ScriptKit.h"
#include "rewards/AchievementUpdater.h"
#include "rooms/LevelStart.h"

namespace game {

namespace {

// With no updater alive the points are dropped and the tap goes on.
void addPoints(const char* key, float points) {
    if (AchievementUpdater* updater = AchievementUpdater::Instance.get()) updater->Add(key, points);
}

}  // namespace

void TvLounge::onStart() {
    reportLevelStart("TV Launge Start");
    // Three separate timers, so the banner is asked for at 1, 2 and 3 s after the start.
    invoke("w8", 1);
    invoke("w8", 2);
    invoke("w8", 3);
}

void TvLounge::w8() {
    if (AssignAdIds_QZ* ads = AssignAdIds_QZ::instance.get()) ads->ShowBanner();
}

void TvLounge::onUpdate() {
    if (!globStart) return;
    // The step is per frame and not scaled by time: 60 updates turn the globe by 60.
    if (host::Object* globe = glob.get()) globe->localRotationZ -= 1;
}

void TvLounge::DogPotraitClicked() { need(dogPotrait, "dogPotrait").play(); }

void TvLounge::GlobClicked() { globStart = !globStart; }

void TvLounge::TelephoneClicked() {
    // Looked up before the sound, so a missing phone does not ring.
    host::Animator& phone = need(telephone, "telephone");
    playObjectSound(ObjectSound::TelePhone);
    phone.play("TelePhoneRing");
}

void TvLounge::HorseClicked() {
    host::Animation& rocking = need(horse, "horse");
    if (rocking.isPlaying()) {
        rocking.stop();
        return;
    }
    playObjectSound(ObjectSound::Horse);
    rocking.play();
}

void TvLounge::FishFoodClicked() {
    // Points are added at each tap, even while the clip is still playing.
    addPoints("fish", kFishPoints);
    need(fishFood, "fishFood").play();
}

void TvLounge::RadioClicked() {
    host::Animation& music = need(radio, "radio");
    if (music.isPlaying()) {
        music.stop();
        // The notes stay active but are scaled to nothing; a missing child is skipped.
        for (int i = 0; i < 2; ++i)
            if (host::Object* note = music.object().child(i)) note->localScale = {0, 0, 0};
        return;
    }
    // Reached only when the radio starts, so switching it off earns nothing.
    addPoints("radio", kRadioPoints);
    music.play();
}

void TvLounge::describe(host::ClassInfo<TvLounge>& c) {
    c.field("dogPotrait", &TvLounge::dogPotrait)
        .field("horse", &TvLounge::horse)
        .field("fishFood", &TvLounge::fishFood)
        .field("radio", &TvLounge::radio)
        .field("telephone", &TvLounge::telephone)
        .field("glob", &TvLounge::glob)
        .field("globStart", &TvLounge::globStart)
        .method("w8", &TvLounge::w8)
        .method("DogPotraitClicked", &TvLounge::DogPotraitClicked)
        .method("GlobClicked", &TvLounge::GlobClicked)
        .method("TelephoneClicked", &TvLounge::TelephoneClicked)
        .method("HorseClicked", &TvLounge::HorseClicked)
        .method("FishFoodClicked", &TvLounge::FishFoodClicked)
        .method("RadioClicked", &TvLounge::RadioClicked);
}

}  // namespace game
