/*
 * Checks that WaterPoses swaps a character's standing picture for a water pose and later gives the
 * original back. The pose is found by file name: Kid_stand.png leads to Kid_swim.png or
 * Kid_surf.png. With everywhere set, characters swim unless something else holds them; with
 * riders, only a child of a listed object takes a pose. Each check changes the state, steps one
 * frame and compares the path shown, together with whether the worn dress is hidden.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "RoomsWorld.h"
#include "characters/PlayerSittingController.h"
#include "host/ui/Image.h"
#include "rooms/WaterPoses.h"

using game::PlayerSittingController;
using game::WaterPoses;

namespace {

// A sprite with only a path is enough, since the poses are told apart by file name and no pixels
// are read here.
host::AssetRef<host::Sprite> picture(const std::string& path) {
    auto s = std::make_shared<host::Sprite>();
    s->path = path;
    return s;
}

// A character (standing picture, a worn dress over it, a sitting pose) in a
// room with a board, and the room's WaterPoses.
struct Water : ::testing::Test {
    roomtest::RoomsWorld w;
    host::Object *room = nullptr, *board = nullptr, *kid = nullptr, *dress = nullptr;
    host::Image* standPicture = nullptr;
    PlayerSittingController* sitting = nullptr;
    WaterPoses* poses = nullptr;

    void SetUp() override {
        room = w.create("Room");
        board = w.create("Board", room);
        poses = w.create("WaterPoses")->add<WaterPoses>();
        poses->poses = {picture("art/characters/Kid_swim.png"), picture("art/characters/Kid_surf.png")};
        kid = w.create("Kid", room);
        host::Object* stand = w.create("Stand", kid);
        standPicture = stand->add<host::Image>();
        standPicture->sprite = picture("art/characters/Kid_stand.png");
        dress = w.create("Dress", stand);
        dress->add<host::Image>();
        // The sitting pose starts inactive, so the character begins as standing.
        w.create("Sit", kid)->setActive(false);
        sitting = kid->add<PlayerSittingController>();
        // Gives the new scripts a first frame before a test changes anything.
        w.step();
    }
    std::string shown() const { return standPicture->sprite ? standPicture->sprite->path : ""; }
};

TEST_F(Water, UnderTheSeaEveryCharacterLetGoSwimsAndGivesThePoseBackWhenTakenOut) {
    poses->everywhere = true;
    const std::string stand = "art/characters/Kid_stand.png", swim = "art/characters/Kid_swim.png";
    // Each row undoes its own change, so the next one starts again from a swimming character.
    struct Case {
        const char* what;
        std::function<void()> set, unset;
        bool swims;
    };
    const Case cases[] = {
        {"in the sea", [] {}, [] {}, true},
        {"back in the panel", [&] { sitting->inPanel = true; }, [&] { sitting->inPanel = false; }, false},
        {"asleep", [&] { sitting->isSleeping = true; }, [&] { sitting->isSleeping = false; }, false},
        {"seated", [&] { sitting->TempChair.reset(board); }, [&] { sitting->TempChair.reset(); }, false},
        {"put away (inactive)", [&] { kid->setActive(false); }, [&] { kid->setActive(true); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.set();
        w.step();
        EXPECT_EQ(shown(), c.swims ? swim : stand);
        // The dress's sleeves belong to the standing arms: hidden only while the pose shows.
        EXPECT_EQ(dress->activeSelf(), !c.swims);
        c.unset();
        w.step();
        // Swimming must resume after every row, including those that had put the standing picture
        // back.
        EXPECT_EQ(shown(), swim);
    }
}

TEST_F(Water, OnTheBeachOnlyARiderTakesThePoseOfWhatItRides) {
    // The board and "surf" share index 0, so riding this board asks for the "surf" picture.
    poses->riders = {host::Ref<host::Object>(board)};
    poses->riderPoses = {"surf"};
    w.step();
    EXPECT_EQ(shown(), "art/characters/Kid_stand.png");
    kid->setParent(board, true);
    w.step();
    EXPECT_EQ(shown(), "art/characters/Kid_surf.png");
    EXPECT_FALSE(dress->activeSelf());
    kid->setParent(room, true);
    w.step();
    EXPECT_EQ(shown(), "art/characters/Kid_stand.png");
    EXPECT_TRUE(dress->activeSelf());
    // A character without a surfing picture keeps standing on the board.
    standPicture->sprite = picture("art/characters/Other_stand.png");
    kid->setParent(board, true);
    w.step();
    EXPECT_EQ(shown(), "art/characters/Other_stand.png");
    EXPECT_TRUE(dress->activeSelf());
}

}  // namespace
