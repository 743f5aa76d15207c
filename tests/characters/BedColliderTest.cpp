/*
 * Calls the board directly, without carrying anyone: BedTrigger puts a named character to sleep in
 * a named place, and HeadCLicked wakes whoever lies under a numbered head. Bed1 goes with head 1,
 * Ghada1 with head 3 and Ghada2 with head 4. The tests follow that pairing through pictures,
 * blankets, buttons and colliders, and check that unknown names and places left out of the room
 * change nothing. The fixture must fill the list of head pictures first, since babies are matched
 * to them by index.
 */
#include <gtest/gtest.h>

#include "CharacterWorld.h"
#include "characters/BedCollider.h"
#include "host/physics/Collider2D.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"

namespace {

struct Board : ::testing::Test {
    chartest::CharacterWorld w;
    game::BedCollider* board = nullptr;
    void SetUp() override {
        ASSERT_TRUE(w.load("controllers/BedBoard"));
        board = &w.comp<game::BedCollider>("Canvas/Board");
        // The order is what matters: a baby's index picks its picture from this list. Ten
        // different files make a wrong index visible.
        const char* heads[] = {"art/ui/icon_bed.png",       "art/ui/icon_bees.png",  "art/ui/icon_chicken.png",
                               "art/ui/icon_clean.png",     "art/ui/icon_fish.png",  "art/ui/icon_flowers.png",
                               "art/ui/icon_horse.png",     "art/ui/icon_radio.png", "art/ui/icon_plants.png",
                               "art/ui/icon_television.png"};
        for (const char* h : heads) board->Heads.push_back(w.assets.get<host::Sprite>(h));
        // Without this check, pictures that failed to load would all be null and compare equal,
        // and the tests could pass on nothing.
        for (auto& h : board->Heads) ASSERT_NE(h, nullptr);
    }
    // Takes the same number that HeadCLicked does.
    host::Image& head(int n) { return w.comp<host::Image>("Canvas/Head" + std::to_string(n)); }
};

TEST_F(Board, EachBabyHasItsHead) {
    // The boys run upwards from 0 to 4, but the girls run backwards: BabyGirl5 is 5 and BabyGirl1
    // is 9, so girl N has index 10 - N.
    const std::pair<const char*, int> cases[] = {
        {"BabyBoy1", 0},  {"BabyBoy2", 1},  {"BabyBoy3", 2},  {"BabyBoy4", 3},  {"BabyBoy5", 4},
        {"BabyGirl5", 5}, {"BabyGirl4", 6}, {"BabyGirl3", 7}, {"BabyGirl2", 8}, {"BabyGirl1", 9},
    };
    for (auto [name, index] : cases) {
        // Bed1 is reused without waking anyone, so each call must replace the head and name of the
        // one before.
        board->BedTrigger(name, "Bed1");
        EXPECT_EQ(head(1).sprite, board->Heads[size_t(index)]) << name;
        EXPECT_EQ(head(1).object().rectSize.x, board->Heads[size_t(index)]->width()) << name << ": native size";
        EXPECT_EQ(board->SleepingCharName, name);
    }
    // Names are matched with their capitals, and an unknown one gives -1.
    EXPECT_EQ(game::BedCollider::headIndex("babyboy1"), -1);
    auto before = head(1).sprite;
    // A name without a head is logged and leaves the last baby's picture showing.
    board->BedTrigger("Mom", "Bed1");
    EXPECT_TRUE(w.logged("Character Not Matched"));
    EXPECT_EQ(head(1).sprite, before);
    EXPECT_TRUE(head(1).enabled());
}

TEST_F(Board, AMatShowsHeadAndBlanketAndTheHeadWakesTheSleeper) {
    host::Object& mat2 = w.at("Canvas/Mat2");
    host::Object& girl = w.at("Canvas/BabyGirl2");
    board->BedTrigger("BabyGirl2", "Ghada2");
    EXPECT_EQ(board->_bednumber, 4);
    EXPECT_TRUE(head(4).enabled());
    EXPECT_EQ(head(4).sprite, board->Heads[8]);
    EXPECT_TRUE(w.at("Canvas/Blanket2").activeSelf());
    EXPECT_FALSE(mat2.get<host::Button>()->enabled()) << "the mat's button is off while someone sleeps";
    // Only the head of the place in use may appear.
    EXPECT_FALSE(head(1).enabled() || head(3).enabled() || head(5).enabled());

    board->HeadCLicked(4);
    EXPECT_FALSE(head(4).enabled());
    EXPECT_FALSE(w.at("Canvas/Blanket2").activeSelf());
    EXPECT_TRUE(mat2.get<host::BoxCollider2D>()->enabled());
    EXPECT_TRUE(mat2.get<host::Button>()->enabled());
    EXPECT_TRUE(girl.activeSelf());
    // BabyBoy3 was never put to bed here, so waking must not bring it out along with the sleeper.
    EXPECT_FALSE(w.at("Canvas/BabyBoy3").activeSelf());
    // Counted over the whole test, sleeping and waking together, so a second message would fail as
    // well as none.
    EXPECT_EQ(w.countLogged("NotMatched"), 1);
}

TEST_F(Board, ABedHeadWakesItsSleeperAndReopensTheBed) {
    board->BedTrigger("BabyBoy3", "Bed1");
    EXPECT_EQ(board->_bednumber, 1);
    board->HeadCLicked(1);
    EXPECT_FALSE(head(1).enabled());
    EXPECT_TRUE(w.comp<host::BoxCollider2D>("Canvas/Bed1").enabled());
    EXPECT_TRUE(w.at("Canvas/BabyBoy3").activeSelf());

    board->BedTrigger("BabyBoy1", "Bed9");  // no such bed: nothing changes
    // Still 1 from the earlier call for Bed1: an unknown place must not overwrite the last valid
    // number.
    EXPECT_EQ(board->_bednumber, 1);
    EXPECT_FALSE(head(1).enabled());
    // There is no head 6 and no place 7. Nothing is checked afterwards, so the demand is only that
    // these calls return.
    board->HeadCLicked(6);
    board->ChangeHeadSprites(0, 7);
}

TEST_F(Board, APlaceTheRoomLeavesOutIsSkippedQuietly) {
    // A room with mats only: no beds and no heads for them.
    board->Bed1.reset();
    board->Bed2.reset();
    board->SleepingHead.reset();
    board->SleepingHead2.reset();
    // A known bed whose reference is empty is answered like a name that does not exist.
    EXPECT_FALSE(board->canTakeSleeper("Bed1"));
    EXPECT_FALSE(board->canTakeSleeper("Bed9"));
    board->BedTrigger("BabyBoy1", "Bed1");
    board->BedTrigger("BabyBoy1", "Bed2");
    // Both keep their starting values, so a missing bed is turned away before anything about the
    // sleeper is recorded.
    EXPECT_EQ(board->_bednumber, 0);
    EXPECT_EQ(board->SleepingCharName, "");
    board->ChangeHeadSprites(0, 2);
    board->HeadCLicked(1);
    board->HeadCLicked(2);

    // A mat missing its blanket and button still takes and wakes its sleeper.
    board->Blanket.reset();
    board->mat1.reset();
    EXPECT_TRUE(board->canTakeSleeper("Ghada1"));
    board->BedTrigger("BabyBoy3", "Ghada1");
    // The mat counts as taken although its blanket and button are gone, so neither of them may be
    // what decides whether it is free.
    EXPECT_FALSE(board->canTakeSleeper("Ghada1"));
    EXPECT_EQ(head(3).sprite, board->Heads[2]);
    board->HeadCLicked(3);
    EXPECT_FALSE(head(3).enabled());
    EXPECT_TRUE(w.at("Canvas/BabyBoy3").activeSelf());
    EXPECT_TRUE(board->canTakeSleeper("Ghada1"));
}

TEST_F(Board, TheFirstBoardRegistersItself) { EXPECT_EQ(game::BedCollider::_instance.get(), board); }

}  // namespace
