/*
 * Checks the achievement panel, its claim step and the button whose badge shows the shared count.
 * The panel tests mostly write progress into w.prefs first and build the panel afterwards, because
 * the build reads the stored values, fills the static key and target lists and sets the count.
 * Rows are then judged by what they show, and a claim by what it stores. The badge tests build no
 * panel script: they set the count by hand, or slide a plain object as the content.
 */
#include <gtest/gtest.h>

#include "RewardsWorld.h"
#include "host/audio/AudioSource.h"

namespace {

using game::MXT_GlobalConstant;
using rewardstest::record;
using rewardstest::RewardsWorld;

// Key and name differ in each record, so a test can tell which of the two a stored entry is built
// from. The last target is 150, so a fixed target of 100 would be noticed.
std::vector<game::Achievement> fourRecords() {
    return {record("chicken", "Yummy Chicken", 100), record("bed", "Sweet Dreams", 100),
            record("bathtub", "Bubble Bath", 100), record("horse", "Giddy Up", 150)};
}

// chicken: in progress; bed: reached, unclaimed; bathtub: reached past the target, unclaimed;
// horse: reached and claimed.
void storeProgress(RewardsWorld& w) {
    w.prefs.setFloat("chicken", 25);
    w.prefs.setFloat("bed", 100);
    w.prefs.setFloat("bathtub", 130);
    w.prefs.setFloat("horse", 150);
    // The claim flag is stored under "is" plus the display name, while progress is stored under
    // the key.
    w.prefs.setInt("isGiddy Up", 1);
}

TEST(Panel, TheFirstBuildFillsTheRowsAndCountsReachedUnclaimedAchievements) {
    RewardsWorld w;
    storeProgress(w);
    w.makePanel(fourRecords());
    w.step();
    // Bed and bathtub count. Chicken is at 25 of 100, and horse is left out because its claim is
    // already stored.
    EXPECT_EQ(MXT_GlobalConstant::notificationCount, 2);
    // The two static lists run in parallel: index 3 is horse in this one and its target, 150, in
    // the other.
    EXPECT_EQ(game::AchievementManager::achivementKeys,
              (std::vector<std::string>{"chicken", "bed", "bathtub", "horse"}));
    EXPECT_EQ(game::AchievementManager::achivementTargetPrograss, (std::vector<float>{100, 100, 100, 150}));

    struct Expect {
        const char* progressText;
        float fill;
        bool claim, claimed, reward;
    };
    // The fill is progress divided by target, 25 / 100 = 0.25 for chicken, and stops at 1. Each
    // row shows exactly one of claim, claimed and reward.
    const Expect expected[] = {{"25", 0.25f, false, false, true},
                               {"100", 1, true, false, false},
                               {"100", 1, true, false, false},  // shown capped at the target
                               {"150", 1, false, true, false}};
    for (size_t i = 0; i < w.rows.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& r = w.rows[i];
        const auto& e = expected[i];
        EXPECT_TRUE(r.object->activeSelf());
        EXPECT_EQ(r.item->key, w.manager->Achievements[i].Key);
        EXPECT_EQ(r.item->name->text, w.manager->Achievements[i].Name);
        EXPECT_EQ(r.item->curentProgress->text, e.progressText);
        EXPECT_FLOAT_EQ(r.item->progressSlider->fillAmount, e.fill);
        EXPECT_EQ(r.claim->activeSelf(), e.claim);
        EXPECT_EQ(r.claimed->activeSelf(), e.claimed);
        EXPECT_EQ(r.reward->activeSelf(), e.reward);
    }
    EXPECT_EQ(w.rows[3].item->target->text, "150");
    EXPECT_EQ(w.rows[0].item->rewardText->text, "20");
    EXPECT_TRUE(w.logged("25Name:Yummy Chicken"));

    w.reopenPanel();
    EXPECT_EQ(MXT_GlobalConstant::notificationCount, 2) << "only the first build of a manager counts";
    EXPECT_EQ(game::AchievementManager::achivementKeys.size(), 4u);
    EXPECT_EQ(w.manager->AchivementObjGenrated.size(), 4u);
}

// Progress stored before any build (no lookup table yet) is counted by the
// first build; that build also marks it unlocked, so a later report does not
// unlock and count it a second time.
TEST(Panel, AnAchievementReachedBeforeTheFirstBuildIsCountedOnce) {
    RewardsWorld w;
    w.makeUpdater();
    w.updater->Add("bed", 100);
    w.makePanel(fourRecords());
    EXPECT_EQ(MXT_GlobalConstant::notificationCount, 1);
    EXPECT_EQ(w.prefs.getInt("bedunlock"), 1);
    // The stored total goes from 100 to 150, still past the target. The unlock flag written by the
    // build keeps this report quiet.
    w.updater->Add("bed", 50);
    w.step();
    EXPECT_EQ(MXT_GlobalConstant::notificationCount, 1);
    EXPECT_FALSE(w.unlockPopup.object->activeSelf());
}

TEST(Panel, ClaimingStoresTheClaimLowersTheCountAndSticksAfterANewBuild) {
    RewardsWorld w;
    storeProgress(w);
    // No script is handed this object, so its name is what the claim has to go by to play the
    // sound.
    host::Object* click = w.create("click_s");
    auto* clickSound = click->add<host::AudioSource>();
    clickSound->clip = std::make_shared<host::AudioClip>();
    w.makePanel(fourRecords());
    w.step();
    // This reference points into w.rows, which the second makePanel grows, so bed must not be used
    // after that call.
    auto& bed = w.rows[1];
    bed.item->ClaimBtn();
    EXPECT_EQ(w.prefs.getInt("isSweet Dreams"), 1);
    EXPECT_FALSE(w.prefs.hasKey("isbed"));
    EXPECT_EQ(MXT_GlobalConstant::notificationCount, 1);
    EXPECT_FALSE(bed.claim->activeSelf());
    EXPECT_TRUE(bed.claimed->activeSelf());
    EXPECT_FALSE(bed.item->fill->activeSelf());
    EXPECT_FALSE(bed.item->background->activeSelf());
    EXPECT_TRUE(bed.item->chk);
    EXPECT_TRUE(clickSound->isPlaying());

    bed.claim->setActive(true);  // while the row lives, the claim button stays away
    w.step();
    EXPECT_FALSE(bed.claim->activeSelf());

    w.advance(0.5);
    EXPECT_NEAR(bed.icon->localPosition.x, 341, 1e-3);
    EXPECT_NEAR(bed.icon->localPosition.y, -30, 1e-3);
    EXPECT_NEAR(bed.icon->localScale.x, 1.4f, 1e-3);

    // A new process: the claim is read back and not counted.
    rewardstest::resetShared();
    // The first panel stays in the world and the new rows are appended, so 4 to 7 belong to this
    // build: 5 is bed, now claimed, and 6 is bathtub, the one left to count.
    w.makePanel(fourRecords());
    EXPECT_EQ(MXT_GlobalConstant::notificationCount, 1);
    EXPECT_TRUE(w.rows[5].claimed->activeSelf());
    EXPECT_FALSE(w.rows[5].claim->activeSelf());
    EXPECT_TRUE(w.rows[6].claim->activeSelf());
}

TEST(Panel, MoreAchievementsThanRowsStillListsEveryKey) {
    RewardsWorld w;
    w.makePanel({record("bed", "Sweet Dreams", 100)});
    // Added after the single row was made, so the next build has two achievements and one row.
    w.manager->Achievements.push_back(record("fish", "Fish Dinner", 100));
    // The second build needs both steps: the reset empties the static lists, which still hold bed,
    // and clearing the flag lets the same manager build again.
    rewardstest::resetShared();
    w.manager->getAllTargetProcess = false;
    w.reopenPanel();
    EXPECT_EQ(game::AchievementManager::achivementKeys, (std::vector<std::string>{"bed", "fish"}));
    EXPECT_EQ(w.manager->AchivementObjGenrated.size(), 1u);
    EXPECT_TRUE(w.logged("no row for the achievement fish"));
}

TEST(Badge, ShownExactlyWhenTheCountIsNotZero) {
    RewardsWorld w;
    host::Object* button = w.make("AchievementButton");
    auto* b = button->add<game::AchivementButton>();
    host::Object* badge = w.make("Badge", button);
    b->notificationCircle = badge;
    b->notificationCircleText = w.text("Count", badge);
    button->setActive(true);
    // The second 0 checks that a badge already shown is hidden again, and -1 that the test is "not
    // zero" rather than "above zero".
    for (int count : {0, 1, 3, 0, -1}) {
        MXT_GlobalConstant::notificationCount = count;
        w.step();
        EXPECT_EQ(badge->activeSelf(), count != 0) << count;
        EXPECT_EQ(b->notificationCircleText->text, std::to_string(count));
    }
}

TEST(Badge, TheButtonOpensThePanelAndTheCloseButtonPutsBothBack) {
    RewardsWorld w;
    host::Object* panel = w.create("Panel");
    panel->localPosition = {423, 2012, 0};
    host::Object* button = w.make("AchievementButton");
    // A start scale other than 1 shows that closing restores the button's own scale.
    button->localScale = {0.5f, 0.5f, 1};
    auto* b = button->add<game::AchivementButton>();
    b->content = panel;
    button->setActive(true);
    b->btn();
    EXPECT_EQ(button->localScale, host::Vec3(0, 0, 1));
    w.advance(0.2);
    EXPECT_GT(panel->localPosition.y, 1990) << "the slide waits 0.2 s";
    // With the 0.2 s above this makes 3.25 s, past the wait and the whole slide. The slide moves y
    // alone, so x must still be 423.
    w.advance(3.05);
    EXPECT_NEAR(panel->localPosition.y, 0, 1e-3);
    EXPECT_NEAR(panel->localPosition.x, 423, 1e-3);
    // Closing is immediate: both values are checked without a frame in between.
    b->btnscale();
    EXPECT_EQ(panel->localPosition, host::Vec3(423, 2012, 0));
    EXPECT_EQ(button->localScale, host::Vec3(0.5f, 0.5f, 1));
}

}  // namespace
