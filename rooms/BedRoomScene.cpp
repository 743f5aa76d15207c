/*
 * Answers the taps in the bedroom by playing or stopping the animation of the object concerned.
 * The animations themselves hold the state: the handlers ask isPlaying instead of keeping flags.
 * The bed is the exception, as its two methods only swap the sheet's sprite.
 */
#include "rooms/BedRoomScene.h"

#include <string>

#include "host/anim/Animation.h"
#include "host/ui/Image.h"
#include "kit/ScriptKit.h"
#include "rewards/AchievementUpdater.h"
#include "rooms/LevelStart.h"
#include "shell/SoundManager.h"

namespace game {

namespace {

constexpr float kHorsePoints = 50;

// Playing stops it, still starts it.
void toggle(host::Animation& a) {
    if (a.isPlaying())
        a.stop();
    else
        a.play();
}

}  // namespace

void BedRoomScene::onStart() { reportLevelStart("BedRoom Start"); }

void BedRoomScene::BalloonsClicked(int index) { need(entry(balloons, index, "balloons"), "balloons").play(); }

void BedRoomScene::RobotClicked() {
    host::Animation& moving = need(robot, "robot");
    // Unlike the radio and the chair, a tap does not stop the robot: it is ignored until the clip
    // ends, so the sound is not started again over a running clip.
    if (moving.isPlaying()) return;
    playSound(&SoundManager::PlayRobot);
    moving.play();
}

void BedRoomScene::RadioClicked() { toggle(need(radio, "radio")); }

void BedRoomScene::ChairClciked() { toggle(need(chair, "chair")); }

// The horse sound on every tap; progress only when the horse starts rocking.
void BedRoomScene::HorseClicked() {
    host::Animation& rocking = need(horse, "horse");
    playObjectSound(ObjectSound::Horse);
    // A tap that stops the horse returns before the points are added. Tapping three times starts,
    // stops and starts it, which adds 50 twice, 100 in all.
    if (rocking.isPlaying()) {
        rocking.stop();
        return;
    }
    // Without an updater the horse still rocks, only no progress is added.
    if (AchievementUpdater* updater = AchievementUpdater::Instance.get()) updater->Add("horse", kHorsePoints);
    rocking.play();
}

void BedRoomScene::SleepingBedSheet() { need(bedSheet, "bedSheet").sprite = bedSheetPerson; }

void BedRoomScene::NormalBedSheet() { need(bedSheet, "bedSheet").sprite = bedSheetNormal; }

void BedRoomScene::describe(host::ClassInfo<BedRoomScene>& c) {
    c.field("robot", &BedRoomScene::robot)
        .field("radio", &BedRoomScene::radio)
        .field("horse", &BedRoomScene::horse)
        .field("chair", &BedRoomScene::chair)
        .field("balloons", &BedRoomScene::balloons)
        .field("bedSheet", &BedRoomScene::bedSheet)
        .field("bedSheetNormal", &BedRoomScene::bedSheetNormal)
        .field("bedSheetPerson", &BedRoomScene::bedSheetPerson)
        .method("BalloonsClicked", &BedRoomScene::BalloonsClicked)
        .method("RobotClicked", &BedRoomScene::RobotClicked)
        .method("RadioClicked", &BedRoomScene::RadioClicked)
        .method("HorseClicked", &BedRoomScene::HorseClicked)
        .method("ChairClciked", &BedRoomScene::ChairClciked)
        .method("SleepingBedSheet", &BedRoomScene::SleepingBedSheet)
        .method("NormalBedSheet", &BedRoomScene::NormalBedSheet);
}

}  // namespace game
