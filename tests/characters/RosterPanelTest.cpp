#include <gtest/gtest.h>

#include "CharacterWorld.h"
#include "characters/ChacterPopupController.h"

namespace {

struct Roster : ::testing::Test {
    chartest::CharacterWorld w{chartest::fixtureContent()};
    game::ChacterPopupController* panel = nullptr;

    void SetUp() override {
        // A failed load ends the set-up here and gtest then skips the test body, so `panel` is not
        // used while null.
        ASSERT_TRUE(w.load("roster/Roster"));
        panel = &w.comp<game::ChacterPopupController>("Controller");
    }
    // A finger tap on the object's centre.
    void tap(const std::string& path) {
        w.touch(w.at(path));
        // Press and release each get a frame of their own; without this step the touch would be
        // over before a frame had run.
        w.step();
        w.release();
        w.step();
    }
    bool shown(const std::string& path) { return w.at(path).activeInHierarchy(); }
    // Which of the three groups are shown, as "B", "M", "W" letters.
    std::string groups() {
        // The letters come in a fixed order and add up, so a group left open by mistake gives "BM"
        // rather than "M" and fails the comparison.
        std::string s;
        if (shown("Canvas/Groups/Babies")) s += "B";
        if (shown("Canvas/Groups/Men")) s += "M";
        if (shown("Canvas/Groups/Women")) s += "W";
        return s;
    }
    static constexpr const char* kButtons = "Canvas/PanelIcon/Buttons";
};

TEST_F(Roster, IconOpensAndClosesThePanelByItsAnimation) {
    EXPECT_EQ(groups(), "") << "the panel starts with no group chosen";
    EXPECT_FALSE(shown(kButtons));
    tap("Canvas/PanelIcon/IconButton");
    w.advance(0.3);
    EXPECT_TRUE(shown(kButtons)) << "Open";
    tap("Canvas/PanelIcon/IconButton");
    w.advance(0.3);
    EXPECT_FALSE(shown(kButtons)) << "Close, read back from the first group button";
    tap("Canvas/PanelIcon/IconButton");
    w.advance(0.3);
    EXPECT_TRUE(shown(kButtons)) << "Open again";
}

TEST_F(Roster, EachGroupButtonLeavesOnlyItsGroupShown) {
    tap("Canvas/PanelIcon/IconButton");
    w.advance(0.3);
    // The presses go forward and then back through the men to the babies, so a group is also
    // reopened after another has replaced it.
    const std::pair<const char*, const char*> presses[] = {
        {"BabyButton", "B"}, {"MaleButton", "M"}, {"FemaleButton", "W"}, {"MaleButton", "M"}, {"BabyButton", "B"}};
    for (auto [button, expected] : presses) {
        // Built by appending: GCC 12 at -O2 warns (-Warray-bounds, a false
        // positive) on std::string(...) + "/" + ... here.
        std::string path = kButtons;
        path += "/";
        path += button;
        tap(path);
        EXPECT_EQ(groups(), expected) << button;
    }
    EXPECT_TRUE(shown("Canvas/Groups/Babies/BabyBoy1"));
    panel->DisableAllPanels();
    EXPECT_EQ(groups(), "");
}

TEST_F(Roster, PlainIconTogglesItsSubPanel) {
    for (bool expected : {true, false, true}) {
        tap("Canvas/NewIcon");
        EXPECT_EQ(shown("Canvas/Extra"), expected);
    }
}

// A locked character stays out of its group until its preference key says
// it is unlocked; the group shows it from the next scene start on.
TEST(RosterLock, LockedCharacterIsHiddenUntilItsKeyIsSet) {
    for (bool unlocked : {false, true}) {
        SCOPED_TRACE(unlocked ? "unlocked" : "locked");
        chartest::CharacterWorld w{chartest::fixtureContent()};
        if (unlocked) w.prefs.setInt("BabyGirl1Lock", 1);
        ASSERT_TRUE(w.load("roster/Locked"));
        w.comp<game::ChacterPopupController>("Controller").BabyPanelClicked();
        w.step(2);
        EXPECT_TRUE(w.at("Canvas/Groups/Babies/BabyBoy1").activeInHierarchy());
        EXPECT_EQ(w.at("Canvas/Groups/Babies/BabyGirl1").activeInHierarchy(), unlocked);
        if (unlocked) {
            EXPECT_FALSE(w.at("Canvas/Groups/Babies/BabyGirl1Lock").activeSelf());
        }
    }
}

}  // namespace
