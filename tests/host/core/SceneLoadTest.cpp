/*
 * Checks scene changes by name, by index and in the background, then the log switch and the random
 * ranges. The fixture loads lifecycle as the active scene with second beside it in the build list,
 * and the tests step frames to let a requested change take effect.
 */
#include <gtest/gtest.h>

#include "Probe.h"

using namespace host;

namespace {

struct Loading : ::testing::Test {
    host::testing::World w;
    void SetUp() override {
        probe::registerProbe(w);
        std::string error;
        ASSERT_TRUE(w.loadFixtureScenes(host::testing::fixturePath("core"), {"lifecycle", "second"}, &error)) << error;
    }
};

TEST_F(Loading, AsyncProgressStopsAtNineTenthsUntilTheGateOpens) {
    auto op = w.engine.scenes().loadSceneAsync("second");
    // Closed before the first step, so that no frame can activate the scene early.
    op->allowSceneActivation = false;
    EXPECT_EQ(op->progress(), 0.0f);
    float last = 0;
    for (int i = 0; i < 60; ++i) {
        w.step();
        EXPECT_GE(op->progress(), last);
        last = op->progress();
    }
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(w.engine.scenes().activeSceneName(), "lifecycle");

    w.engine.scenes().unloadSceneAsync("second");  // the target is not active yet: harmless
    w.step();
    EXPECT_FALSE(op->isDone());

    op->allowSceneActivation = true;
    w.step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(w.engine.scenes().activeSceneName(), "second");
}

TEST_F(Loading, UnknownScenesFailWithoutChangingTheScene) {
    // The list holds two scenes, so index 7 is out of range as well.
    EXPECT_FALSE(w.engine.scenes().loadScene("third"));
    EXPECT_FALSE(w.engine.scenes().loadScene(7));
    // The async call still returns an operation, which reports the failure through failed().
    auto op = w.engine.scenes().loadSceneAsync("third");
    EXPECT_TRUE(op->failed());
    w.step();
    EXPECT_EQ(w.engine.scenes().activeSceneName(), "lifecycle");
    EXPECT_TRUE(w.logged("not in the build list"));
}

TEST(LogAndRandom, SwitchAndRanges) {
    host::testing::World w;
    w.engine.log.enabled = false;
    w.engine.log.info("hidden");
    w.engine.log.enabled = true;
    w.engine.log.info("shown");
    EXPECT_FALSE(w.logged("hidden"));
    EXPECT_TRUE(w.logged("shown"));

    Random r(7);
    bool sawTop = false;
    for (int i = 0; i < 2000; ++i) {
        int v = r.range(0, 3);
        EXPECT_TRUE(v >= 0 && v < 3);
        float f = r.range(0.0f, 1.0f);
        EXPECT_TRUE(f >= 0.0f && f <= 1.0f);
        // The integer range leaves out its upper end, so 1 is the highest value range(0, 2) can
        // give.
        sawTop |= r.range(0, 2) == 1;
    }
    EXPECT_TRUE(sawTop);
    // An empty range gives its lower end.
    EXPECT_EQ(r.range(5, 5), 5);
    Random a(3), b(3);
    EXPECT_EQ(a.range(0, 1000), b.range(0, 1000)) << "seeded draws repeat";
}

}  // namespace
