/*
 * Drives AchievementUpdater through Add and times the popups that follow. Add stores the new total
 * first; then, if a panel build has listed the key, it either queues a progress popup or, when the
 * total reaches the target, shows the unlock popup at once and raises the count. The watch helper
 * steps the world and turns a popup's on and off states into time stretches, which the tests
 * compare with the expected two seconds. The last tests cover number formatting and the call of
 * Add by name.
 */
#include <gtest/gtest.h>

#include "RewardsWorld.h"
#include "rewards/NumberText.h"

namespace {

using rewardstest::Popup;
using rewardstest::record;
using rewardstest::RewardsWorld;

constexpr double kFrame = host::testing::World::kFrame;

// One stretch of time during which a popup was up, and what it said.
struct Showing {
    // A negative end marks a stretch that is still open; watch fills it in on the first frame that
    // finds the popup down.
    double from = 0, to = -1;
    std::string description, already, adding;
};

// Steps `seconds` of frames and records each stretch during which `p` was up
// (engine times; texts as first seen). `seen` carries on an earlier watch.
std::vector<Showing> watch(RewardsWorld& w, const Popup& p, double seconds, std::vector<Showing> seen = {}) {
    // Rounding keeps the frame count right when the division lands just below a whole number.
    for (long i = 0, n = std::lround(seconds / kFrame); i < n; ++i) {
        w.step();
        double t = w.engine.time.timeD;
        bool up = p.object->activeSelf();
        bool open = !seen.empty() && seen.back().to < 0;
        if (up && !open) seen.push_back({t, -1, p.description->text, p.already->text, p.adding->text});
        if (!up && open) seen.back().to = t;
    }
    return seen;
}

// The panel build gives the updater its keys and targets, without which a report is stored and
// nothing is shown. Both achievements start at zero progress with a target of 100.
struct Updater : ::testing::Test {
    RewardsWorld w;
    void SetUp() override {
        w.makeUpdater();
        w.makePanel({record("chicken", "Yummy Chicken", 100), record("bed", "Sweet Dreams", 100)});
        w.step();
    }
    game::AchievementUpdater& u() { return *w.updater; }
};

TEST_F(Updater, ReportsBelowTheTargetShowOneProgressPopupAfterAnotherTwoSecondsEach) {
    double reported = w.engine.time.timeD;
    u().Add("chicken", 25);
    // Reported before the first popup is up, so both wait in the queue. Each entry keeps the total
    // from before its own report, hence "0" and then "25".
    u().Add("chicken", 25.5f);
    EXPECT_FLOAT_EQ(w.prefs.getFloat("chicken"), 50.5f);
    EXPECT_TRUE(w.logged("dictionaryToQue: 2"));
    auto seen = watch(w, w.progressPopup, 6);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].description, "chicken");
    EXPECT_EQ(seen[0].already, "0");
    EXPECT_EQ(seen[0].adding, "+25");
    EXPECT_EQ(seen[1].already, "25");
    EXPECT_EQ(seen[1].adding, "+25.5");
    // Popups are seen once per frame, so times can be off by up to one frame. The expected run is
    // up at 0.1 s, down at 2.1, up at 2.2 and down at 4.2, well within the 6 s watched.
    EXPECT_NEAR(seen[0].from - reported, 0.1, kFrame);
    for (auto& s : seen) EXPECT_NEAR(s.to - s.from, 2.0, kFrame);
    EXPECT_NEAR(seen[1].from - seen[0].to, 0.1, kFrame);
    EXPECT_FALSE(u().playing);
    EXPECT_TRUE(u().dictionaryToQue.empty());
    EXPECT_FALSE(w.unlockPopup.object->activeSelf());
}

TEST_F(Updater, TheReportThatReachesTheTargetUnlocksOnceAndQueuesNothing) {
    struct Case {
        float before, add;
    };
    for (Case c : {Case{0, 100}, Case{80, 30}}) {  // exactly at the target, and across it
        SCOPED_TRACE(c.before);
        // Setting the total and deleting the flag undo the previous case, whose stored unlock
        // would silence this one.
        w.prefs.setFloat("bed", c.before);
        w.prefs.deleteKey("bedunlock");
        game::MXT_GlobalConstant::notificationCount = 0;
        int queued = u().count;
        u().Add("bed", c.add);
        // An unchanged count shows that the report which reaches the target skips the progress
        // queue.
        EXPECT_EQ(u().count, queued);
        EXPECT_TRUE(w.unlockPopup.object->activeSelf());
        EXPECT_EQ(w.unlockPopup.description->text, "bed is Unlocked");
        EXPECT_EQ(w.prefs.getInt("bedunlock"), 1);
        EXPECT_EQ(game::MXT_GlobalConstant::notificationCount, 1);
        double shown = w.engine.time.timeD;
        // The popup is already up, so watch is given an open stretch that starts at the report;
        // otherwise it would start one frame late.
        auto seen = watch(w, w.unlockPopup, 3, {{shown, -1, "", "", ""}});
        EXPECT_NEAR(seen[0].to - shown, 2.0, kFrame);
        // The second case goes from 80 to 110 here and then to 160, with no new popup and the
        // count still at 1.
        u().Add("bed", 50);  // after the unlock: stored, nothing shown
        EXPECT_FLOAT_EQ(w.prefs.getFloat("bed"), c.before + c.add + 50);
        EXPECT_EQ(watch(w, w.unlockPopup, 1).size(), 0u);
        EXPECT_EQ(game::MXT_GlobalConstant::notificationCount, 1);
    }
    EXPECT_EQ(watch(w, w.progressPopup, 1).size(), 0u);
}

// The unlock popup's end does not end a progress popup that is up.
TEST_F(Updater, AnUnlockBetweenQueuedProgressPopupsCutsNoneShort) {
    // Three times 25 makes 75, which stays under the target, so each report queues a progress
    // popup.
    for (int i = 0; i < 3; ++i) u().Add("chicken", 25);
    auto seen = watch(w, w.progressPopup, 0.5);
    u().Add("bed", 100);  // its popup ends while the second progress popup is up
    // The second popup runs from about 2.2 s to 4.2 s and the unlock popup ends near 2.5 s.
    // Passing seen on lets the popup that was up at 0.5 s count as one stretch.
    seen = watch(w, w.progressPopup, 7, seen);
    ASSERT_EQ(seen.size(), 3u);
    for (auto& s : seen) EXPECT_NEAR(s.to - s.from, 2.0, kFrame);
}

TEST_F(Updater, AnUnlockShownWhileTheUnlockPopupIsUpStaysItsFullTwoSeconds) {
    u().Add("bed", 100);
    w.advance(1.5);
    ASSERT_TRUE(w.unlockPopup.object->activeSelf());
    // If the first popup's end still applied, it would close this one after half a second.
    double again = w.engine.time.timeD;
    u().Add("chicken", 100);
    EXPECT_EQ(w.unlockPopup.description->text, "chicken is Unlocked");
    EXPECT_EQ(game::MXT_GlobalConstant::notificationCount, 2);
    auto seen = watch(w, w.unlockPopup, 3, {{again, -1, "", "", ""}});
    EXPECT_NEAR(seen[0].to - again, 2.0, kFrame);
}

// Without a listed target there is nothing to compare with, so no unlock flag is written, yet the
// total still adds up to 10.
TEST_F(Updater, AKeyNoPanelListedIsStoredAndShowsNothing) {
    u().Add("sandcastle", 5);
    u().Add("sandcastle", 5);
    EXPECT_FLOAT_EQ(w.prefs.getFloat("sandcastle"), 10);
    EXPECT_FALSE(w.prefs.hasKey("sandcastleunlock"));
    EXPECT_TRUE(u().dictionaryToQue.empty());
    EXPECT_EQ(watch(w, w.progressPopup, 1).size(), 0u);
}

TEST(UpdaterWithoutPanel, ReportsBeforeAnyPanelBuildAreStoredOnly) {
    RewardsWorld w;
    w.makeUpdater();
    w.updater->Add("bed", 500);
    EXPECT_FLOAT_EQ(w.prefs.getFloat("bed"), 500);
    EXPECT_FALSE(w.prefs.hasKey("bedunlock"));
    EXPECT_EQ(game::MXT_GlobalConstant::notificationCount, 0);
    EXPECT_EQ(watch(w, w.unlockPopup, 1).size(), 0u);
}

TEST(AchievementText, NumbersShowWithUpToSevenDigitsAndNoTrailingZeros) {
    struct Case {
        float value;
        const char* text;
    };
    // The float 0.1f is not exactly one tenth, so more digits would show its rounding error;
    // 1234567 uses all seven digits.
    for (Case c :
         {Case{50, "50"}, Case{2.5f, "2.5"}, Case{0.1f, "0.1"}, Case{0, "0"}, Case{1234567, "1234567"}, Case{-7, "-7"}})
        EXPECT_EQ(game::numberText(c.value), c.text);
}

TEST(ScriptCall, AddIsReachableByNameWithItsTwoArguments) {
    RewardsWorld w;
    w.makeUpdater();
    // Both arguments travel as one array value, and the whole number 50 has to arrive as a float
    // total.
    EXPECT_TRUE(host::callMethod(*w.updater, "Add", {host::Value::array({"bed", 50})}));
    EXPECT_FLOAT_EQ(w.prefs.getFloat("bed"), 50);
    // A lone name is refused with a log line, and the stored total stays at 50.
    host::callMethod(*w.updater, "Add", {host::Value("bed")});
    EXPECT_FLOAT_EQ(w.prefs.getFloat("bed"), 50);
    EXPECT_TRUE(w.logged("AchievementUpdater.Add needs [name, points]"));
}

}  // namespace
