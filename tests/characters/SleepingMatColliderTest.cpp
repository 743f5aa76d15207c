/*
 * Checks a mat spot that is unrolled by bringing it a roller and rolled up again by a numbered
 * button. The tests place rollers straight onto the spot, without a dragging hand, and step the
 * world so that the contact is noticed. They then compare both sides of the exchange: the roller
 * hides while the spot turns opaque and animates, and the button reverses this.
 */
#include <gtest/gtest.h>

#include "CharacterWorld.h"
#include "characters/SleepingMatCollider.h"
#include "host/anim/Animation.h"
#include "host/physics/Collider2D.h"
#include "host/ui/Image.h"

namespace {

struct Mats : ::testing::Test {
    chartest::CharacterWorld w;
    host::Object* spot = nullptr;
    game::SleepingMatCollider* mat = nullptr;
    void SetUp() override {
        ASSERT_TRUE(w.load("controllers/Mats"));
        spot = &w.at("Canvas/Ghada1");
        mat = spot->get<game::SleepingMatCollider>();
        // The clip is given to the spot here, before any roller arrives, so that the later
        // `isPlaying` checks have an animation to observe.
        spot->get<host::Animation>()->clip =
            w.assets.get<host::AnimationClip>(host::testing::fixturePath("characters/controllers/unroll.clip.json"));
    }
    void bringTo(host::Object& roller, host::Object& to) {
        roller.setPosition(to.position());
        w.step(3);
    }
};

TEST_F(Mats, OnlyTheRollerOfItsColourUnrollsTheMat) {
    host::Object& red = w.at("Canvas/Red");
    host::Object& green = w.at("Canvas/Green");
    bringTo(red, *spot);
    // The log line shows that the contact did reach the script, so the unchanged spot below means
    // a refusal and not a missed touch.
    EXPECT_TRUE(w.logged("working"));
    EXPECT_TRUE(red.activeSelf()) << "a red roller does nothing on Ghada1";
    EXPECT_EQ(spot->get<host::Image>()->color.a, 0.3f);
    EXPECT_EQ(mat->RedMat.get(), nullptr);

    // Red is moved out of the way first, so that what follows is due to green alone.
    red.setPosition({0, 4, 0});
    w.step(2);
    // Placed off centre on purpose: the position checks below pass only if the roller is snapped
    // onto the spot.
    green.setPosition(spot->position() + host::Vec3{0.3f, 0.1f, 0});
    w.step(3);
    EXPECT_FALSE(green.activeSelf());
    EXPECT_EQ(spot->get<host::Image>()->color, (host::Color{1, 1, 1, 1}));
    EXPECT_TRUE(spot->get<host::Animation>()->isPlaying());
    EXPECT_EQ(mat->greemMat.get(), &green);
    EXPECT_NEAR(green.position().x, spot->position().x, 1e-4f);
    EXPECT_NEAR(green.position().y, spot->position().y, 1e-4f);
}

TEST_F(Mats, TheMatButtonRollsItUpForItsOwnSpotOnly) {
    host::Object& green = w.at("Canvas/Green");
    mat->SleepingMatClicked(1);
    EXPECT_TRUE(spot->activeSelf()) << "nothing brought yet: nothing to roll up";
    bringTo(green, *spot);
    // Neither 2 nor 0 belongs to this spot, so the unrolled mat must ignore both; 1 is its number.
    mat->SleepingMatClicked(2);
    mat->SleepingMatClicked(0);
    EXPECT_TRUE(spot->activeSelf());
    EXPECT_FALSE(green.activeSelf());
    mat->SleepingMatClicked(1);
    EXPECT_TRUE(green.activeSelf());
    EXPECT_TRUE(spot->activeSelf()) << "the spot stays, to be unrolled again";
    EXPECT_EQ(mat->unrolledBy(), nullptr);
    EXPECT_EQ(spot->get<host::Image>()->color.a, 0.3f) << "the faint placeholder again";
    EXPECT_FALSE(spot->get<host::Animation>()->isPlaying());
    EXPECT_GT(green.get<host::BoxCollider2D>()->bounds().y,
              spot->get<host::BoxCollider2D>()->bounds().y + spot->get<host::BoxCollider2D>()->bounds().h)
        << "the roller lies clear above the spot";
    // These frames give a contact the chance to happen; a roller put back overlapping the spot
    // would unroll it again at once.
    w.step(3);
    EXPECT_TRUE(green.activeSelf()) << "lying beside the spot it does not unroll it";
    mat->SleepingMatClicked(1);
    EXPECT_TRUE(green.activeSelf()) << "nothing left to roll up";

    bringTo(green, *spot);
    EXPECT_FALSE(green.activeSelf());
    EXPECT_EQ(mat->unrolledBy(), &green);
    EXPECT_TRUE(spot->get<host::Animation>()->isPlaying());
    EXPECT_EQ(spot->get<host::Image>()->color, (host::Color{1, 1, 1, 1}));
}

}  // namespace
