/*
 * Enters whole shell scenes and checks the hearts placed there against the stored "Coins" value
 * and the counter that shows it. Ten positions form five neighbouring pairs, 0 and 1 up to 8 and
 * 9, and one spot of each pair gets a heart. A tap removes the heart, raises the stored value and
 * refreshes the text.
 */
#include <gtest/gtest.h>

#include <string>

#include "ShellWorld.h"
#include "host/ui/Button.h"
#include "host/ui/Text.h"
#include "shell/UiController.h"

namespace {

// Looks the counter up on each call, so it also works after a scene change; the text must be the
// first child of HeartBg.
std::string counterText(shelltest::ShellWorld& w) {
    host::Object* count = w.engine.find("HeartBg")->child(0);
    return count->get<host::Text>()->text;
}

// Exactly one heart under one spot of each pair, at the spot itself.
void expectOneHeartPerPair(game::UiController& ui) {
    // A fatal failure in this helper leaves only the helper, not the test that called it.
    ASSERT_EQ(ui.HearthPositions.size(), 10u);
    for (size_t pair = 0; pair < 10; pair += 2) {
        host::Object* a = ui.HearthPositions[pair].get();
        host::Object* b = ui.HearthPositions[pair + 1].get();
        EXPECT_EQ(a->childCount() + b->childCount(), 1) << "pair " << pair / 2;
        host::Object* spot = a->childCount() ? a : b;
        EXPECT_EQ(spot->child(0)->localPosition, host::Vec3(0, 0, 0));
    }
}

TEST(HeartCorner, AFreshRunShowsZeroAndPlacesFiveHeartsOnePerPair) {
    shelltest::ShellWorld w;
    // The spot within a pair is random, so several fixed seeds cover different choices and stay
    // repeatable.
    for (uint32_t seed : {1u, 2u, 3u, 7u, 11u}) {
        w.engine.random.seed(seed);
        ASSERT_TRUE(w.enter("8.Bedroom"));
        w.step(2);
        // The default of -1 tells a stored zero from a missing entry.
        EXPECT_EQ(w.prefs.getInt("Coins", -1), 0);
        EXPECT_EQ(counterText(w), "0");
        auto* ui = w.engine.findObjectOfType<game::UiController>();
        ASSERT_TRUE(ui);
        expectOneHeartPerPair(*ui);
    }
}

TEST(HeartCorner, EachHeartTapAddsOneToTheStoredCountAndTheCounter) {
    shelltest::ShellWorld w;
    w.prefs.setInt("Coins", 41);
    ASSERT_TRUE(w.enter("7.Bathroom"));
    w.step(2);
    EXPECT_EQ(counterText(w), "41");
    for (int n = 1; n <= 5; ++n) {
        host::Object* heart = w.engine.find("Heart(Clone)");
        ASSERT_TRUE(heart) << "heart " << n;
        heart->get<host::Button>()->click();
        // The tapped heart must be gone before the next search by name.
        w.step();
        EXPECT_EQ(w.prefs.getInt("Coins", 0), 41 + n);
        EXPECT_EQ(counterText(w), std::to_string(41 + n));
    }
    EXPECT_EQ(w.engine.find("Heart(Clone)"), nullptr) << "five hearts, all collected";
    EXPECT_EQ(w.countLogged("you need To  UpdateTextBox Value"), 5);
}

TEST(HeartCorner, TheWaterScenesPlaceNoHeartsButShowTheCount) {
    for (const char* scene : {"9.Under Water", "10.Water Surfing"}) {
        shelltest::ShellWorld w;
        w.prefs.setInt("Coins", 3);
        ASSERT_TRUE(w.enter(scene));
        w.step(2);
        EXPECT_EQ(w.engine.find("Heart(Clone)"), nullptr) << scene;
        EXPECT_EQ(counterText(w), "3") << scene;
    }
}

}  // namespace
