/*
 * Carries a ball and a character onto a slide and follows what happens to each. A ball is taken
 * from the hand, renamed and hung under the slide, and after the slide's animation a free ball
 * appears in the item layer; a character is hung there too but plays a ride state of its own
 * animator. The parameterised tests run once for each slide name with the exit position and ride
 * that belong to it. The two plain tests cover a character that cannot ride and a ball that
 * arrives while the hand holds something else.
 */
#include <gtest/gtest.h>

#include "CharacterWorld.h"
#include "characters/DragAndDropOrlo.h"
#include "characters/SlideController.h"
#include "host/anim/Animation.h"
#include "host/anim/Animator.h"
#include "host/audio/AudioSource.h"
#include "host/physics/Collider2D.h"
#include "host/physics/Rigidbody2D.h"
#include "host/ui/Image.h"
#include "shell/SoundManager.h"

using host::Vec3;

namespace {

struct Exit {
    const char* slide;
    Vec3 ballAt;       // local position of the ball that comes out, in the item layer
    const char* ride;  // the character's animator state
};

// gtest finds this by overload and uses it to print the parameter; without it a failure would show
// the struct as raw bytes.
void PrintTo(const Exit& e, std::ostream* os) { *os << e.slide; }

struct Slides : ::testing::TestWithParam<Exit> {
    chartest::CharacterWorld w;
    host::Object* slide = nullptr;
    game::DragAndDropOrlo* hand = nullptr;

    void SetUp() override {
        ASSERT_TRUE(w.load("controllers/Slide"));
        slide = &w.at("Canvas/Slide");
        // Both runs load the same scene object, and the name alone makes it one slide or the
        // other, so it is set before anything is brought.
        slide->name = GetParam().slide;
        slide->get<host::Animation>()->clip =
            w.assets.get<host::AnimationClip>(host::testing::fixturePath("characters/controllers/slide.clip.json"));
        ASSERT_NE(slide->get<host::Animation>()->clip, nullptr);
        w.at("Canvas/Items/Kid").get<host::Animator>()->controller = w.assets.get<host::AnimatorController>(
            host::testing::fixturePath("characters/controllers/kid.controller.json"));
        hand = &w.comp<game::DragAndDropOrlo>("Hand");
    }
    // The finger carries `o` onto the slide and stays down.
    void bring(host::Object& o) {
        // The start is copied before the touch, because the object moves with the finger and would
        // otherwise shift the path being computed.
        Vec3 from = o.position(), to = slide->position();
        w.touchWorld(from);
        w.step();
        for (int i = 1; i <= 6; ++i) {
            // Six equal moves, with the cast keeping the fraction from being cut to zero: from x 0
            // to x 3 the finger passes 0.5, 1.0 and so on, and ends exactly on the slide.
            w.touchWorld(from + (to - from) * (float(i) / 6.0f));
            w.step();
        }
    }
};

TEST_P(Slides, ABallSlidesDownAndComesOutFreeAtTheExit) {
    host::Object& ball = w.at("Canvas/Items/Ball");
    bring(ball);
    EXPECT_NE(hand->draggedObject.get(), &ball) << "the slide took the ball out of the hand";
    // The new name also matters to the search further down: with "Ball" free again, a hit in the
    // item layer is the ball that came out.
    EXPECT_EQ(ball.name, "Bunny");
    EXPECT_EQ(ball.parent(), slide);
    EXPECT_EQ(ball.siblingIndex(), 0) << "drawn behind the slide";
    EXPECT_FALSE(ball.get<host::BoxCollider2D>()->enabled());
    EXPECT_EQ(ball.get<host::Rigidbody2D>()->gravityScale, 0);
    EXPECT_FALSE(slide->get<host::Animation>()->isPlaying());
    w.release();
    // Just past the 0.1 s delay, while the check before the release has shown that the animation
    // does not start at once.
    w.advance(0.12);
    EXPECT_TRUE(slide->get<host::Animation>()->isPlaying()) << "0.1 s later the slide runs";

    host::Object* out = nullptr;
    // Stops at the first frame that has the new ball, so its position is read before gravity can
    // carry it far from the exit; after 120 frames without one the assertion below fails.
    for (int frame = 0; frame < 120 && !out; ++frame) {
        w.step();
        out = w.at("Canvas/Items").find("Ball");
    }
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(slide->find("Bunny"), nullptr) << "the sliding ball is gone";
    EXPECT_NEAR(out->localPosition.x, GetParam().ballAt.x, 1e-3f);
    EXPECT_NEAR(out->localPosition.y, GetParam().ballAt.y, 1e-3f);
    EXPECT_TRUE(out->get<host::BoxCollider2D>()->enabled());
    // It comes out as a ball that falls and rolls, not as the weightless trigger it was when carried.
    EXPECT_FALSE(out->get<host::BoxCollider2D>()->isTrigger);
    EXPECT_EQ(out->get<host::Rigidbody2D>()->gravityScale, 1);
    EXPECT_TRUE(out->get<host::Image>()->enabled());
    EXPECT_TRUE(out->activeInHierarchy());
    // The freed ball has a solid collider and gravity again, so it gets a second of movement in
    // which a badly placed exit would bring it back onto the slide.
    w.advance(1.0);
    EXPECT_EQ(slide->find("Bunny"), nullptr) << "an exit outside the slide: no second ride";
}

TEST_P(Slides, ACharacterRidesItsStateAndLaughs) {
    host::Object& kid = w.at("Canvas/Items/Kid");
    bring(kid);
    EXPECT_NE(hand->draggedObject.get(), &kid);
    EXPECT_EQ(kid.parent(), slide);
    EXPECT_EQ(kid.siblingIndex(), 0);
    host::Animator& animator = *kid.get<host::Animator>();
    EXPECT_TRUE(animator.enabled());
    EXPECT_EQ(animator.currentStateName(), GetParam().ride);
    EXPECT_EQ(kid.get<host::Rigidbody2D>()->gravityScale, 0) << "it rides, it does not fall";
    host::AudioSource* sound = w.comp<game::SoundManager>("Sounds").Controller.get();
    // The null check turns a missing audio source into a failed expectation instead of a crash.
    EXPECT_TRUE(sound && sound->isPlaying()) << "laughs";
}

// The last argument names each run after its slide, so a failure reads as ".../SmallSlide" and not
// as an index; gtest needs these names to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(BothSlides, Slides,
                         ::testing::Values(Exit{"Slide", {-768.9f, -6.5f, 0}, "CharacterBig"},
                                           Exit{"SmallSlide", {-493.9745f, 6.577698f, 0}, "CharacterSmallSlide"}),
                         [](const ::testing::TestParamInfo<Exit>& info) { return std::string(info.param.slide); });

// A grown-up (no ride animator) carried over the slide stays in the hand.
TEST(Slide, ACharacterWithoutARideIsNotTaken) {
    chartest::CharacterWorld w;
    ASSERT_TRUE(w.load("controllers/Slide"));
    host::Object& kid = w.at("Canvas/Items/Kid");
    w.engine.destroy(kid.get<host::Animator>());
    // Lets the removal of the animator take effect before the character is picked up.
    w.step();
    auto& hand = w.comp<game::DragAndDropOrlo>("Hand");
    w.touch(kid);
    w.step();
    // Confirms the pick-up first; otherwise the later check on the hand would say nothing about
    // the slide.
    ASSERT_EQ(hand.draggedObject.get(), &kid);
    w.touchWorld(w.at("Canvas/Slide").position());
    w.step(3);
    EXPECT_EQ(hand.draggedObject.get(), &kid);
    EXPECT_NE(kid.parent(), &w.at("Canvas/Slide"));
    EXPECT_EQ(kid.get<host::Rigidbody2D>()->gravityScale, 1);
}

TEST(Slide, ABallRollingOntoItLeavesWhateverTheHandHolds) {
    chartest::CharacterWorld w;
    ASSERT_TRUE(w.load("controllers/Slide"));
    host::Object& cup = w.at("Canvas/Items/Cup");
    host::Object& ball = w.at("Canvas/Items/Ball");
    auto& hand = w.comp<game::DragAndDropOrlo>("Hand");
    w.touch(cup);
    w.step();
    ASSERT_EQ(hand.draggedObject.get(), &cup);
    // The ball is put in the trigger state that a carried one has, though here no hand brings it.
    ball.get<host::BoxCollider2D>()->isTrigger = true;
    ball.setPosition(w.at("Canvas/Slide").position());
    w.step(3);
    // Shows that the slide did take the ball, which gives the next check its meaning: taking it
    // must not empty a hand that holds the cup.
    EXPECT_EQ(ball.name, "Bunny");
    EXPECT_EQ(hand.draggedObject.get(), &cup);
}

}  // namespace
