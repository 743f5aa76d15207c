/*
 * Checks how MXT_GameData maps progress and flags to preference keys, and how the updater, the
 * store and the achievements button behave across scenes. Values are written through the static
 * functions and read back from w.prefs, or the other way round, so both directions are covered.
 * The scene tests then look at which instance is registered and what is shown after a load.
 */
#include <gtest/gtest.h>

#include "RewardsWorld.h"
#include "rewards/chking.h"

namespace {

using game::MXT_GameData;
using rewardstest::RewardsWorld;

TEST(GameData, FlagsAndProgressLiveUnderTheirKeys) {
    RewardsWorld w;
    MXT_GameData::SetAchievementProgressData("bed", 50);
    MXT_GameData::SetAchievemenIsUnlock("bed", true);
    // The claim functions take the finished key, prefix included, while the unlock functions add
    // "unlock" to the key themselves.
    MXT_GameData::SetAchievemenClaim("isSweet Dreams", true);
    EXPECT_FLOAT_EQ(w.prefs.getFloat("bed"), 50);
    EXPECT_EQ(w.prefs.getInt("bedunlock"), 1);
    EXPECT_EQ(w.prefs.getInt("isSweet Dreams"), 1);
    EXPECT_FLOAT_EQ(MXT_GameData::GetAchievementProgressData("bed"), 50);

    // A flag is set only by a stored 1; false stores 0.
    struct Case {
        std::optional<int> stored;
        bool read;
    };
    // A stored 2 reads as false, so the readers compare with 1 and do not treat every nonzero
    // value as set.
    for (Case c : {Case{std::nullopt, false}, Case{0, false}, Case{1, true}, Case{2, false}}) {
        w.prefs.deleteKey("fishunlock");
        w.prefs.deleteKey("isFish Dinner");
        if (c.stored) w.prefs.setInt("fishunlock", *c.stored), w.prefs.setInt("isFish Dinner", *c.stored);
        EXPECT_EQ(MXT_GameData::GetAchievemenIsUnlock("fish"), c.read);
        EXPECT_EQ(MXT_GameData::GetAchievemenClaim("isFish Dinner"), c.read);
    }
    MXT_GameData::SetAchievemenIsUnlock("fish", false);
    MXT_GameData::SetAchievemenClaim("isFish Dinner", false);
    // The default of -1 tells a stored 0 apart from a missing key.
    EXPECT_EQ(w.prefs.getInt("fishunlock", -1), 0);
    EXPECT_EQ(w.prefs.getInt("isFish Dinner", -1), 0);
    EXPECT_FLOAT_EQ(MXT_GameData::GetAchievementProgressData("never"), 0);
}

TEST(GameData, ASecondUpdaterAndStoreRegisterOnlyIfNoneAndBothPersist) {
    RewardsWorld w;
    w.makeUpdater();
    // The next makeUpdater overwrites w.updater, so the first pointer has to be kept here.
    game::AchievementUpdater* first = w.updater;
    MXT_GameData* firstData = MXT_GameData::Instance.get();
    ASSERT_TRUE(firstData);
    w.makeUpdater();
    EXPECT_NE(w.updater, first);
    EXPECT_EQ(game::AchievementUpdater::Instance.get(), first);
    EXPECT_EQ(MXT_GameData::Instance.get(), firstData);
    for (auto* u : {first, w.updater}) EXPECT_EQ(u->object().scene(), &w.engine.persistentScene());
    EXPECT_EQ(w.updater->object().get<MXT_GameData>()->object().scene(), &w.engine.persistentScene());
}

TEST(AchievementsButtonVisibility, HiddenInTheFirstSceneShownInTheOthers) {
    RewardsWorld w;
    ASSERT_TRUE(w.loadFixtureScenes(host::testing::fixturePath("minimal/scenes"), {"Start", "Next"}));
    host::Object* holder = w.create("Hud");
    // The holder carries the script, so it must outlive the load of the second scene for the
    // script to switch the button on there.
    w.engine.dontDestroyOnLoad(holder);
    host::Object* button = w.create("AchievementButton", holder);
    holder->add<game::chking>()->achevmentbtn = button;
    w.step();
    EXPECT_FALSE(button->activeSelf());
    w.engine.scenes().loadScene("Next");
    w.step(2);
    EXPECT_TRUE(button->activeSelf());
}

}  // namespace
