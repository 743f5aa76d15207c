#include <gtest/gtest.h>

#include "ShellWorld.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"
#include "shell/LoadingHandeler_QZ.h"

namespace {

TEST(PersistentCanvas, FirstChildHiddenInSplashAndMenuShownInRooms) {
    shelltest::ShellWorld w;
    w.prefs.setInt("PrivacyPolicy", 1);
    ASSERT_TRUE(w.enter("Splash"));
    w.step();
    host::Object* hud = w.engine.findPath("PersistentCanvas/Hud");
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud->localScale, host::Vec3(0, 0, 0));
    w.engine.scenes().loadScene("0.MainMenu");
    w.step(2);
    EXPECT_EQ(hud->localScale, host::Vec3(0, 0, 0));
    w.engine.scenes().loadScene("2.Selection");
    w.step();  // the load happens at the end of this frame
    w.step();
    EXPECT_EQ(hud->localScale, host::Vec3(0.6f, 0.6f, 0)) << "from the first frame after the load";
}

// With the load already at its 0.9 ceiling, each step adds 0.9f / 90 (a little
// under 0.01 in single precision), so the bar needs 101 steps. The label is the
// fill times 100 truncated: it never falls back, shows some values twice (and,
// from float rounding, skips one), and ends at exactly 100%.
TEST(LoadingScreen, BarArithmeticInSinglePrecision) {
    shelltest::ShellWorld w;
    ASSERT_TRUE(w.enter("2.Selection"));
    w.engine.scenes().asyncLoadSeconds = 0;
    host::Object* screen = w.engine.findPath("Canvas/Loading_bedroom");
    ASSERT_TRUE(screen);
    screen->setActive(true);
    auto* handler = screen->get<game::LoadingHandeler_QZ>();
    host::Image* bar = handler->slider.get();
    host::Text* label = handler->sliderText.get();
    std::vector<int> labels;
    float lastFill = bar->fillAmount;
    for (int frame = 0; frame < 400 && lastFill < 1.0f; ++frame) {
        w.step();
        if (bar->fillAmount != lastFill) {
            lastFill = bar->fillAmount;
            labels.push_back(std::stoi(label->text));
        }
    }
    EXPECT_EQ(label->text, "100%");
    EXPECT_EQ(labels.size(), 101u) << "steps after the first, which saw the load at 0";
    int repeats = 0;
    for (size_t i = 1; i < labels.size(); ++i) {
        EXPECT_GE(labels[i], labels[i - 1]);
        EXPECT_LE(labels[i] - labels[i - 1], 2);
        EXPECT_LE(labels[i], 100);
        repeats += labels[i] == labels[i - 1];
    }
    EXPECT_GT(repeats, 0);
    EXPECT_FLOAT_EQ(handler->progress, 0.9f / 90.0f);
}

}  // namespace
