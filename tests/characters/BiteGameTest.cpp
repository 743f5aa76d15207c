/*
 * Checks biting in two ways: by giving a plate the point of the bite, and by pressing food with a
 * finger. Each bite leaves a copy of a mask object in the scene and starts the eating sound, so
 * the tests count the copies and ask whether the sound plays. Marks stay in the scene within a
 * test and one counter is static, so results are compared with values taken beforehand. The held
 * food also raises down, move and up events and returns to its place when let go.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "CharacterWorld.h"
#include "characters/EatScript.h"
#include "characters/Eating_scene.h"
#include "characters/FinalScene.h"
#include "host/audio/AudioSource.h"

using host::Vec3;

namespace {

struct BiteGame : ::testing::Test {
    chartest::CharacterWorld w{chartest::fixtureContent()};
    host::AudioSource* sound = nullptr;

    void SetUp() override {
        ASSERT_TRUE(w.load("eating/Bite"));
        sound = &w.comp<host::AudioSource>("eatingsound");
    }

    // Copies are known by the "(Clone)" in their name, which keeps the template itself out of the
    // count.
    std::vector<host::Object*> biteMarks() {
        std::vector<host::Object*> out;
        w.engine.forEachActive([&](host::Object& o) {
            if (o.name == "DepthMask(Clone)") out.push_back(&o);
            return true;
        });
        return out;
    }
    // Position of the first log line with exactly this text, or -1, so tests can check order as
    // well as presence.
    int logIndex(std::string_view text) {
        auto it = std::find_if(w.logs.begin(), w.logs.end(), [&](auto& l) { return l.text == text; });
        return it == w.logs.end() ? -1 : int(it - w.logs.begin());
    }
};

TEST_F(BiteGame, ABiteMarkOnlyStrictlyInsideThePlate) {
    // The edges lie outside: x = 2.39 is bitten and 2.4 is not, y = 0 is not. Downwards, -1.9 is
    // bitten and -1.91 is not.
    struct Case {
        float x, y;
        bool bitten;
    };
    const Case cases[] = {
        {0, -1, true}, {2.39f, -0.01f, true}, {-2.39f, -1.9f, true}, {2.4f, -1, false}, {-2.4f, -1, false},
        {0, 0, false}, {0, -1.91f, false},    {3, -1, false},        {0, 0.5f, false},
    };
    game::FinalScene plate;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        // Log and sound are reset so that an earlier bite cannot pass for this one. The marks are
        // not removed, hence the count taken before.
        w.logs.clear();
        sound->stop();
        size_t before = biteMarks().size();
        plate.AddMask(c.x, c.y);
        w.step();
        EXPECT_EQ(logIndex("Rect Start"), 0);
        EXPECT_EQ(logIndex("Rect End"), int(w.logs.size()) - 1) << "logged last";
        EXPECT_EQ(logIndex("In To The Rect Start") >= 0, c.bitten);
        EXPECT_EQ(sound->isPlaying(), c.bitten);
        auto marks = biteMarks();
        // Must stop the test on a mismatch, since marks.back() below needs a mark to be there.
        ASSERT_EQ(marks.size(), before + (c.bitten ? 1 : 0));
        if (c.bitten) {
            host::Object* mark = marks.back();
            EXPECT_FLOAT_EQ(mark->position().x, c.x);
            EXPECT_FLOAT_EQ(mark->position().y, c.y);
            EXPECT_FLOAT_EQ(mark->position().z, 0);
            EXPECT_FLOAT_EQ(mark->rotationZ(), 0) << "the template is turned; the mark is not";
        }
    }
}

TEST_F(BiteGame, PressingThePlateFoodBitesWhereTheFingerLands) {
    auto& food = w.comp<game::EatScript>("Pizza");
    int downs = 0;
    food.ActionDownEvent.addListener([&] { ++downs; });
    // The world point is turned into screen pixels by the main camera, and the food has to turn it
    // back, hence the small tolerances.
    w.touchWorld({-1, -1.5f, 0});
    w.step();
    EXPECT_NEAR(food.offset.x, -1, 1e-4f);
    EXPECT_NEAR(food.offset.y, -1.5f, 1e-4f);
    EXPECT_NEAR(food.offset.z, 0, 1e-4f) << "camera z -10 plus depth 10";
    ASSERT_EQ(biteMarks().size(), 1u);
    EXPECT_NEAR(biteMarks()[0]->position().x, -1, 1e-4f);
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_FALSE(w.engine.input.cursorVisible);
    EXPECT_EQ(downs, 1);
}

TEST_F(BiteGame, TheHeldFoodIsBittenAndGoesBackWhenLetGo) {
    auto& food = w.comp<game::Eating_scene>("Donut");
    host::Object& donut = w.at("Donut");
    int downs = 0, moves = 0, ups = 0;
    food.ActionDownEvent.addListener([&] { ++downs; });
    food.ActionMoveEvent.addListener([&] {
        ++moves;
        donut.setPosition({4, 0, 0});  // a subscriber moves the food
    });
    food.ActionUpEvent.addListener([&] { ++ups; });
    // A static count keeps its value from test to test, so only the increase is checked.
    int count = game::Eating_scene::count;

    w.touchWorld({6.5f, -3.5f, 0});
    w.step();
    EXPECT_EQ(game::Eating_scene::count, count + 1);
    EXPECT_TRUE(w.logged("(6.50, -3.50, 0.00)"));
    // The food rests at (6, -3) and the finger lands at (6.5, -3.5), so the offset is rest minus
    // finger: 6 - 6.5 = -0.5 and -3 + 3.5 = 0.5.
    EXPECT_NEAR(food.offset.x, -0.5f, 1e-4f);
    EXPECT_NEAR(food.offset.y, 0.5f, 1e-4f);
    ASSERT_EQ(biteMarks().size(), 1u);
    EXPECT_NEAR(biteMarks()[0]->position().y, -3.5f, 1e-4f);
    // Scaled to nothing in x and y, the object cannot be seen while the food is held.
    host::Vec3 hidden = w.at("eat_again").localScale;
    EXPECT_EQ(hidden.x, 0);
    EXPECT_EQ(hidden.y, 0);
    EXPECT_EQ(downs, 1);

    w.touchWorld({6.0f, -3.0f, 0});
    w.step();
    // At least one, because the exact number of move events is not fixed here.
    EXPECT_GE(moves, 1);
    // Set to hidden by hand, so that the visible cursor checked below can only come from the
    // release.
    w.engine.input.cursorVisible = false;
    w.release();
    w.step();
    EXPECT_EQ(ups, 1);
    EXPECT_TRUE(w.engine.input.cursorVisible);
    // The move listener left the food at (4, 0), so finding it at (6, -3) shows that letting go
    // really put it back.
    EXPECT_EQ(donut.position().x, 6);
    EXPECT_EQ(donut.position().y, -3);
    EXPECT_EQ(downs, 1);
}

}  // namespace
