/*
 * Plays out a character being let go over a sleeping mat and checks who falls asleep there, and
 * that a tap on the sleeper's head undoes it. The hand is given the character directly, frames are
 * stepped, and the outcome is read from the scene. A sleeper's own object is inactive while the
 * mat shows a head and a blanket in its place, with its collider and button off. Waking must
 * reverse all of this without the baby dropping straight back to sleep.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "CharacterWorld.h"
#include "characters/BedCollider.h"
#include "characters/DragAndDropOrlo.h"
#include "characters/PlayerSittingController.h"
#include "characters/SleepingMatCollider.h"
#include "host/physics/Collider2D.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"

namespace {

// The pointers refer to objects inside `w`, so they are good only as long as it lives.
struct MatWorld {
    chartest::CharacterWorld w;
    game::DragAndDropOrlo* hand = nullptr;
    game::BedCollider* board = nullptr;
    host::Object* mat = nullptr;
    explicit MatWorld(bool unrolled = true) {
        // An ASSERT cannot be used in a constructor, so a failed load is recorded here without
        // stopping the test.
        EXPECT_TRUE(w.load("controllers/BedBoardSpot"));
        hand = &w.comp<game::DragAndDropOrlo>("Hand");
        board = &w.comp<game::BedCollider>("Board");
        mat = &w.at("Canvas/Ghada1");
        // This reference is what makes the mat count as unrolled. Left unset, the mat is the
        // rolled-up one that takes nobody.
        if (unrolled) mat->get<game::SleepingMatCollider>()->greemMat.reset(&w.at("Canvas/Green"));
    }
    host::Image& head() { return w.comp<host::Image>("Canvas/Ghada1/Head"); }
    host::BoxCollider2D& matBox() { return *mat->get<host::BoxCollider2D>(); }
    // The character in the hand over the mat, the finger held (far from anything)
    // or lifted: then the hand puts it down after the step, as in the frame of a release.
    void inHand(host::Object& character, bool fingerHeld) {
        hand->draggedObject.reset(&character);
        if (fingerHeld) w.press({5, 5});
        w.step();
        // On a release the first step runs with the character still in the hand and the finger up,
        // the second after the drop. With the finger held, both steps see it carried.
        if (!fingerHeld) hand->DropItem();
        w.step();
    }
};

TEST(BedBoardSpot, OnlyABabyBeingLetGoOnAFreeUnrolledMatLiesDown) {
    enum class Hand { LetGo, Held, Empty };
    struct Case {
        const char* what;
        const char* who;
        bool inPanel;
        Hand hand;
        bool unrolled;
        bool taken;
        bool liesDown;
    };
    const Case cases[] = {
        {"a baby let go", "BabyBoy2", false, Hand::LetGo, true, false, true},
        {"a baby in the panel", "BabyBoy2", true, Hand::LetGo, true, false, false},
        {"a baby still carried", "BabyBoy2", false, Hand::Held, true, false, false},
        {"a baby not in the hand (woken there)", "BabyBoy2", false, Hand::Empty, true, false, false},
        {"a grown-up", "Man", false, Hand::LetGo, true, false, false},
        {"a rolled-up mat", "BabyBoy2", false, Hand::LetGo, false, false, false},
        {"a mat someone sleeps on", "BabyBoy2", false, Hand::LetGo, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MatWorld m(c.unrolled);
        // Fills the mat through the board alone, with a different baby from the one let go.
        if (c.taken) m.board->BedTrigger("BabyBoy5", "Ghada1");
        // Read after the mat may have been filled, so a refused baby is compared with the head of
        // whoever already sleeps there.
        auto spriteBefore = m.head().sprite;
        host::Object& who = m.w.at(std::string("Canvas/") + c.who);
        who.get<game::PlayerSittingController>()->inPanel = c.inPanel;
        if (c.hand != Hand::Empty)
            m.inHand(who, c.hand == Hand::Held);
        else
            m.w.step(2);

        EXPECT_EQ(!who.activeSelf(), c.liesDown);
        // In the taken case BedTrigger alone filled the mat and the collider is still expected on,
        // so switching it off belongs to lying down from the hand, not to BedTrigger.
        EXPECT_EQ(!m.matBox().enabled(), c.liesDown) << "the mat is taken only by a sleeper";
        if (c.liesDown) {
            EXPECT_TRUE(m.head().enabled());
            // BabyBoy2 has index 1 in the list of heads.
            EXPECT_EQ(m.head().sprite, m.board->Heads[1]);
            EXPECT_TRUE(m.w.at("Canvas/Ghada1/Blanket").activeSelf());
            EXPECT_EQ(m.board->SleepingCharName3, c.who);
        } else {
            // With nobody newly asleep, the head shows only if an earlier sleeper was there.
            EXPECT_EQ(m.head().enabled(), c.taken);
            EXPECT_EQ(m.head().sprite, spriteBefore);
        }
    }
}

TEST(BedBoardSpot, TheTappedHeadWakesTheBabyClearOfSeatsAndBedsAndTheMatIsFreeAgain) {
    MatWorld m;
    host::Object& baby = m.w.at("Canvas/BabyBoy2");
    m.inHand(baby, false);
    ASSERT_FALSE(baby.activeSelf());
    EXPECT_FALSE(m.mat->get<host::Button>()->enabled()) << "no rolling up under a sleeper";

    // Head 3 belongs to the mat Ghada1, just as the name above is kept in SleepingCharName3.
    m.board->HeadCLicked(3);
    // Several frames, so that a baby caught again by the mat or the seat right after waking would
    // show up.
    m.w.step(3);
    EXPECT_TRUE(baby.activeSelf());
    EXPECT_TRUE(m.matBox().enabled());
    EXPECT_FALSE(m.head().enabled());
    // Back beside the mat, where it touches neither the seat over the mat nor the bed to its left.
    host::Rect body = baby.get<host::BoxCollider2D>()->bounds();
    for (const char* furniture : {"Canvas/Seat", "Canvas/Bed"}) {
        host::Rect r = m.w.comp<host::BoxCollider2D>(furniture).bounds();
        // Only the x ranges are compared, so standing above or below the furniture counts as a hit
        // even when the boxes do not touch.
        EXPECT_FALSE(body.x < r.x + r.w && r.x < body.x + body.w) << "stands under " << furniture;
    }
    EXPECT_LT(std::abs(baby.position().x - m.mat->position().x), 2.5f) << "it wakes beside its mat";
    EXPECT_EQ(baby.get<game::PlayerSittingController>()->TempChair.get(), nullptr);

    // Awake over the mat it stays awake; let go there again, it sleeps again.
    baby.setPosition(m.mat->position() + host::Vec3{0, 1, 0});
    m.w.step(3);
    EXPECT_TRUE(baby.activeSelf());
    m.inHand(baby, false);
    EXPECT_FALSE(baby.activeSelf());
    EXPECT_TRUE(m.head().enabled());
}

}  // namespace
