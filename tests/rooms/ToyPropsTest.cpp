#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RoomsWorld.h"
#include "characters/DragAndDropOrlo.h"
#include "characters/PlayerSittingController.h"
#include "host/anim/Animation.h"
#include "host/audio/AudioSource.h"
#include "host/physics/Collider2D.h"
#include "host/physics/Rigidbody2D.h"
#include "rooms/BasketBallColliderController.h"
#include "rooms/BinController.h"
#include "rooms/CabinetLeftCollider.h"
#include "rooms/DoorScript2.h"
#include "rooms/Train.h"
#include "rooms/TrainColliderController.h"

namespace {

using Match = game::TrainColliderController::Match;

// Which picture a puzzle slot shows for a piece, and where the piece goes back to.
TEST(TrainPuzzle, SlotTable) {
    struct Case {
        const char* slot;
        const char* tag;
        const char* piece;
        bool takes;
        Match m;
    };
    const std::vector<Case> cases = {
        {"Enginr", "Engine", "ToyTrain", true, {true, 2, 0}},
        {"Enginr", "Engine", "ToyTrain2", true, {true, 1, 1}},
        {"Enginr", "Engine", "ToyTrain3", true, {true, 0, 2}},
        {"Boggi1", "Engine", "ToyTrain3", false, {}},    // an engine on a carriage slot
        {"Enginr", "TrainBox", "CenterRed", false, {}},  // a carriage on the engine slot
        {"Enginr", "TrainBox", "ToyTrain", false, {}},   // the right name with the wrong tag
        {"Boggi1", "TrainBox", "Center3", true, {false, 0, 5}},
        {"Boggi2", "TrainBox", "End3", true, {false, 0, 5}},
        {"Boggi3", "TrainBox", "End2", true, {false, 4, 8}},
        {"Boggi1", "TrainBox", "End1", true, {false, 6, 7}},
        {"Boggi1", "TrainBox", "Center1", true, {false, 6, 6}},  // End1's picture, its own point
        {"Boggi2", "TrainBox", "CenterYellow", true, {false, 3, 4}},
        {"Boggi3", "TrainBox", "CenterRed", true, {false, 5, 3}},
        {"Boggi4", "TrainBox", "CenterRed", false, {}},  // not a slot of the puzzle
        {"Boggi1", "TrainBox", "Caboose", false, {}},
    };
    for (const Case& c : cases) {
        Match m{};
        ASSERT_EQ(game::TrainColliderController::match(c.slot, c.tag, c.piece, m), c.takes) << c.slot << " " << c.piece;
        if (!c.takes) continue;
        EXPECT_EQ(m.engine, c.m.engine) << c.piece;
        EXPECT_EQ(m.picture, c.m.picture) << c.piece;
        EXPECT_EQ(m.position, c.m.position) << c.piece;
    }
}

// The train starts with the scene and its horn, drives toward EndingPosition
// turning its tyres, reappears at StartPosition the frame after it passed it,
// and a tap stops it (sound and all) and starts it again.
TEST(Train, DrivesItsLapAndToggles) {
    roomtest::RoomsWorld w;
    ASSERT_TRUE(w.load("Toys"));
    host::Object* train = w.create("Train");
    train->localPosition = {100, 7, 3};
    host::Object* tyre = w.create("Tyre", train);
    auto* t = train->add<game::Train>();
    auto* running = train->add<host::AudioSource>();
    running->clip = w.assets.get<host::AudioClip>("audio/running.ogg");
    running->loop = true;
    t->StartPosition = 100;
    t->EndingPosition = 90;
    t->Speed = 60;  // one unit a frame
    t->Tyres.emplace_back(tyre);
    w.step();
    EXPECT_TRUE(t->IsStart);
    EXPECT_TRUE(running->isPlaying());
    EXPECT_EQ(w.lastSound(), "audio/horn.ogg");
    std::vector<float> xs;
    for (int i = 0; i < 12; ++i) {
        w.step();
        xs.push_back(train->localPosition.x);
    }
    EXPECT_NEAR(xs[0], 98, 0.01f);  // the frame of the start moved it too
    EXPECT_NEAR(xs[7], 91, 0.01f);
    EXPECT_NEAR(xs[8], 90, 0.01f);   // on EndingPosition: not yet past it
    EXPECT_NEAR(xs[9], 100, 0.01f);  // back at the start
    EXPECT_NEAR(train->localPosition.y, 7, 0.001f);
    EXPECT_EQ(train->localPosition.z, 0);
    EXPECT_NEAR(tyre->localRotationZ, 13 * 5, 0.01f);

    w.silence();
    t->StartTrain();
    EXPECT_FALSE(t->IsStart);
    EXPECT_FALSE(running->isPlaying());
    EXPECT_EQ(w.lastSound(), "audio/horn.ogg");
    float x = train->localPosition.x;
    w.step(5);
    EXPECT_EQ(train->localPosition.x, x);
    t->StartTrain();
    EXPECT_TRUE(running->isPlaying());
    w.step();
    EXPECT_NEAR(train->localPosition.x, x - 1, 0.01f);
}

// A ball let go into the hoop leaves the hand, hangs in the hoop as
// "BasketBall" while the celebration plays, and when the hoop's clip ends a
// fresh ball with the old name is back under the item layer at the throwing spot.
TEST(BasketBall, TheHoopGivesAFreshBallBack) {
    roomtest::RoomsWorld w;
    ASSERT_TRUE(w.load("Toys"));
    host::Object* items = &w.at("Items");
    auto* hand = &w.comp<game::DragAndDropOrlo>("Hand");
    host::Object* hoop = w.create("Hoop");
    hoop->localPosition = {0, 2, 0};
    hoop->add<host::BoxCollider2D>()->size = {1, 0.4f};
    hoop->get<host::BoxCollider2D>()->isTrigger = true;
    w.create("Board", hoop);
    w.create("Net", hoop);
    auto* h = hoop->add<game::BasketBallColliderController>();
    host::Object* ball = w.create("Ball", items);
    ball->tag = "Ball";
    ball->localPosition = {0, 4, 0};
    ball->add<host::BoxCollider2D>()->size = {0.5f, 0.5f};
    ball->add<host::Rigidbody2D>();
    hand->draggedObject.reset(ball);
    w.advance(1.2);  // it falls into the hoop
    EXPECT_EQ(hand->draggedObject.get(), nullptr);
    EXPECT_EQ(ball->parent(), hoop);
    EXPECT_EQ(ball->siblingIndex(), 1);
    EXPECT_EQ(ball->name, "BasketBall");
    EXPECT_EQ(ball->get<host::Rigidbody2D>()->gravityScale, 0);
    EXPECT_FALSE(ball->get<host::BoxCollider2D>()->enabled());
    EXPECT_EQ(w.lastSound(), "audio/cheer.ogg");

    h->EnableBallCollider();
    w.step();
    EXPECT_FALSE(w.engine.find("BasketBall"));
    host::Object* fresh = w.engine.find("Ball");
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->parent(), items);
    EXPECT_NEAR(fresh->localPosition.x, -247.0988f, 0.01f);
    EXPECT_TRUE(fresh->get<host::BoxCollider2D>()->enabled());
    EXPECT_FALSE(fresh->get<host::BoxCollider2D>()->isTrigger);
    EXPECT_EQ(fresh->get<host::Rigidbody2D>()->gravityScale, 1);  // it falls to be thrown again
    h->EnableBallCollider();                                      // the old ball is gone: nothing more happens
    w.step();
    EXPECT_EQ(w.engine.findAllWithTag("Ball").size(), 1u);
}

// The bin takes bin items and three-part sandwiches, nothing else, and
// empties itself when its clip ends.
TEST(Bin, TakesBinItemsAndEmpties) {
    roomtest::RoomsWorld w;
    ASSERT_TRUE(w.load("Toys"));
    host::Object* bin = w.create("Bin");
    bin->add<host::BoxCollider2D>()->size = {2, 1};
    bin->get<host::BoxCollider2D>()->isTrigger = true;
    auto* b = bin->add<game::BinController>();
    auto drop = [&](const char* name, const char* tag, float x) {
        host::Object* o = w.create(name);
        o->tag = tag;
        o->localPosition = {x, 2, 0};
        o->add<host::BoxCollider2D>()->size = {0.3f, 0.3f};
        o->add<host::Rigidbody2D>();
        return o;
    };
    host::Object* paper = drop("Paper", "BinItem", -0.5f);
    host::Object* sandwich = drop("Sandwich", "Eatable3Parts", 0.5f);
    host::Object* apple = drop("Apple", "CanEat", 0);
    w.advance(1);
    EXPECT_EQ(paper->parent(), bin);
    EXPECT_EQ(sandwich->parent(), bin);
    EXPECT_EQ(paper->name, "cokeBottle");
    EXPECT_EQ(paper->get<host::Rigidbody2D>(), nullptr);
    EXPECT_EQ(apple->parent(), nullptr);
    b->BinItemsDestroy();
    w.step();
    EXPECT_EQ(bin->childCount(), 0);
    EXPECT_NE(w.engine.find("Apple"), nullptr);
}

// The fridge's doors open and close together and switch every shelf's and
// shelf item's collider (children and grandchildren) with them.
TEST(DoubleDoorFridge, DoorsSwitchTheShelves) {
    roomtest::RoomsWorld w;
    ASSERT_TRUE(w.load("Toys"));
    auto* f = w.create("Fridge")->add<game::DoorScript2>();
    auto door = [&](const char* name, bool active) {
        host::Object* o = w.create(name);
        o->setActive(active);
        return o;
    };
    f->fridgeleftOpen.reset(door("LeftOpen", false));
    f->fridgerightOpen.reset(door("RightOpen", false));
    f->fridgeleftClose.reset(door("LeftClose", true));
    f->fridgerightClose.reset(door("RightClose", true));
    std::vector<host::BoxCollider2D*> boxes;
    for (int s = 0; s < 2; ++s) {
        host::Object* shelf = w.create("Shelf");
        boxes.push_back(shelf->add<host::BoxCollider2D>());
        host::Object* food = w.create("Food", shelf);
        boxes.push_back(food->add<host::BoxCollider2D>());
        boxes.push_back(w.create("Topping", food)->add<host::BoxCollider2D>());
        f->fridgeShelfs.emplace_back(shelf);
    }
    w.step();
    f->DoorClicked();
    EXPECT_TRUE(f->fridgeleftOpen->activeSelf());
    EXPECT_TRUE(f->fridgerightOpen->activeSelf());
    EXPECT_FALSE(f->fridgeleftClose->activeSelf());
    for (auto* b : boxes) EXPECT_TRUE(b->enabled());
    f->DoorClicked();
    EXPECT_FALSE(f->fridgeleftOpen->activeSelf());
    EXPECT_TRUE(f->fridgerightClose->activeSelf());
    for (auto* b : boxes) EXPECT_FALSE(b->enabled());
    // One door left open by hand: the next tap opens both.
    f->fridgeleftOpen->setActive(true);
    f->DoorClicked();
    EXPECT_TRUE(f->fridgerightOpen->activeSelf());
    for (auto* b : boxes) EXPECT_TRUE(b->enabled());
}

// The cabinet's left part keeps a toy that lands on it (among the cabinet's
// parts, at sibling index 4, no longer falling) and leaves characters alone,
// whether tagged "Player" or known by their character script.
TEST(Cabinet, KeepsToysButNotCharacters) {
    roomtest::RoomsWorld w;
    ASSERT_TRUE(w.load("Toys"));
    host::Object* cabinet = w.create("Cabinet");
    host::Object* left = w.create("CabinetLeft", cabinet);
    left->add<host::BoxCollider2D>()->size = {6, 0.4f};
    left->add<game::CabinetLeftCollider>();
    for (const char* part : {"CabinetRight", "Spinner1", "Spinner2", "Drawer"}) w.create(part, cabinet);
    auto drop = [&](const char* name, float x) {
        host::Object* o = w.create(name);
        o->localPosition = {x, 1, 0};
        o->add<host::Rigidbody2D>();
        o->add<host::BoxCollider2D>()->size = {0.4f, 0.4f};
        return o;
    };
    host::Object* toy = drop("Toy", -2);
    host::Object* player = drop("Ball", 0);
    player->tag = "Player";
    host::Object* baby = drop("Baby", 2);
    baby->tag = "Character";
    baby->add<game::PlayerSittingController>();
    w.advance(1);
    EXPECT_EQ(toy->parent(), cabinet);
    EXPECT_EQ(toy->siblingIndex(), 4);
    EXPECT_EQ(toy->get<host::Rigidbody2D>()->gravityScale, 0);
    EXPECT_EQ(w.countLogged("Done"), 1);
    EXPECT_EQ(player->parent(), nullptr);
    EXPECT_EQ(baby->parent(), nullptr);
    EXPECT_EQ(baby->get<host::Rigidbody2D>()->gravityScale, 1);
    float y = toy->position().y;
    w.advance(2);
    EXPECT_NEAR(toy->position().y, y, 0.001f);
}

}  // namespace
