/*
 * Plays the KitchenScene fixture through button taps, methods called by name and objects placed by
 * hand, then reads back sprites, alphas, parents and running routines. Each test works on a
 * freshly loaded scene, so a step that depends on an earlier one, such as a cup touching the
 * machine before the pour, is played within the same test. Once the scene is loaded, advance and
 * step move the simulated time, and the waits are chosen to fall shortly before or after an
 * expected change. The sink tests take the alpha of the water image as the level.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "RoomsWorld.h"
#include "host/anim/Animation.h"
#include "host/physics/Collider2D.h"
#include "host/physics/Rigidbody2D.h"
#include "host/ui/Image.h"
#include "rooms/CoffeeCups_WaterGlass.h"
#include "rooms/CoffeeMachine.h"
#include "rooms/KitchenScene.h"

using host::Image;
using roomtest::kUnit;

namespace {

struct SecondKitchen : ::testing::Test {
    roomtest::RoomsWorld w;
    game::KitchenScene* scene = nullptr;

    void SetUp() override {
        // The component lookup needs a loaded scene, so a failed load ends the set-up here and
        // scene stays null.
        ASSERT_TRUE(w.load("KitchenScene"));
        scene = &w.comp<game::KitchenScene>("Kitchen");
    }
    Image& image(const std::string& path) { return w.comp<Image>("Canvas/" + path); }
    float level() { return image("Sink/SinkWater").color.a; }
    std::string spriteOf(const std::string& path) {
        auto& s = image(path).sprite;
        return s ? s->path : "";
    }
    // Moves a body's object to a canvas point, at rest.
    void put(host::Object& o, float x, float y) {
        // Parenting comes first so that x and y count in canvas units; it also takes an object
        // back off the shelf that kept it.
        o.setParent(&w.at("Canvas"));
        o.localPosition = {x, y, 0};
        if (auto* b = o.get<host::Rigidbody2D>()) {
            // Gravity stays at zero afterwards, so a test that wants the object to fall has to set
            // gravityScale again.
            b->gravityScale = 0;
            b->setVelocity({0, 0});
        }
    }
};

// --------------------------------------------------------------- the sink ---

TEST_F(SecondKitchen, SinkTapShowsItsWaterWhileTheLevelFillsAndHidesItWhileItDrains) {
    auto& tap = w.comp<host::Animation>("Canvas/Sink/Tap");
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // The second round starts where the first drain ended, which may be a step below zero, so
        // the early levels are checked relative to this start.
        float start = level();
        ASSERT_TRUE(w.tap("Canvas/Sink/On"));
        EXPECT_TRUE(tap.isPlaying());
        EXPECT_TRUE(image("Sink/Tap").enabled());
        EXPECT_TRUE(image("Sink/Tap/Splash").enabled());
        EXPECT_NEAR(level(), start + 0.1f, 1e-4f) << "the first step shows at once";
        // One step came with the tap and four more fit into 0.45 s at one per 0.1 s: 0.1 + 4 * 0.1
        // = 0.5 above the start.
        w.advance(0.45);
        EXPECT_NEAR(level(), start + 0.5f, 1e-4f);
        EXPECT_FLOAT_EQ(image("Sink/SinkBubbles").color.a, level());
        w.advance(1.0);
        EXPECT_GE(level(), 1.0f);
        EXPECT_LE(level(), 1.1f);

        ASSERT_TRUE(w.tap("Canvas/Sink/Off"));
        EXPECT_FALSE(tap.isPlaying());
        EXPECT_FALSE(image("Sink/Tap").enabled());
        EXPECT_FALSE(image("Sink/Tap/Splash").enabled());
        // Draining from at most 1.1 in steps of 0.1 takes about eleven steps, so 1.5 s lets the
        // routine reach its end.
        w.advance(1.5);
        EXPECT_LE(level(), 0.0f);
        EXPECT_GE(level(), -0.1f - 1e-4f);
        EXPECT_FLOAT_EQ(image("Sink/SinkBubbles").color.a, level());
    }
}

// One level routine at a time: each tap stops the one before.
TEST_F(SecondKitchen, QuickTapsLeaveOneRoutineMovingTheLevelSteadilyToTheLastTapsEnd) {
    struct Case {
        std::vector<std::string> taps;  // 0.3 s apart
        bool full;                      // ends full, or empty
    };
    // The cases are one reversal, two reversals and the same tap twice, where a second routine
    // would double the speed instead of reversing it.
    for (const Case& c : {Case{{"SinkOnClicked", "SinkOffClicked"}, false},
                          Case{{"SinkOnClicked", "SinkOffClicked", "SinkOnClicked"}, true},
                          Case{{"SinkOnClicked", "SinkOnClicked"}, true}}) {
        SCOPED_TRACE(c.taps.size());
        // The cases share one scene, and the one before may have left the sink full.
        image("Sink/SinkWater").color.a = 0;
        for (size_t i = 0; i < c.taps.size(); ++i) {
            if (i > 0) w.advance(0.3);
            host::callMethod(*scene, c.taps[i]);
            EXPECT_EQ(w.scheduler->runningCount(*scene), 1);
        }
        float before = level();
        // 1.6 s is longer than a full run from end to end. Two routines moving the same way would
        // show up here as a change of 0.2 within one tenth of a second.
        for (int i = 0; i < 16; ++i) {
            w.advance(0.1);
            float now = level();
            EXPECT_LE(std::abs(now - before), 0.1f + 1e-4f) << "steady steps";
            before = now;
        }
        // The level is not clamped: it may end one step beyond full or empty.
        if (c.full) {
            EXPECT_TRUE(level() >= 1.0f && level() <= 1.1f) << level();
        } else {
            EXPECT_TRUE(level() <= 0.0f && level() >= -0.1f - 1e-4f) << level();
        }
        EXPECT_EQ(w.scheduler->runningCount(*scene), 0);
    }
}

// ------------------------------------------------------------- the fridge ---

TEST_F(SecondKitchen, FridgeCollidersSwitchTogether) {
    auto& shelf = w.comp<host::BoxCollider2D>("Canvas/Fridge/Shelf");
    auto& cake = w.comp<host::BoxCollider2D>("Canvas/Fridge/Cake");
    auto& apple = w.comp<host::BoxCollider2D>("Canvas/Apple");
    // Starting and ending with false tests switching on as well as switching back off.
    for (bool status : {false, true, false}) {
        host::callMethod(*scene, "FrigItemCollider", host::CallArg{status});
        EXPECT_EQ(shelf.enabled(), status);
        EXPECT_EQ(cake.enabled(), status);
        EXPECT_TRUE(apple.enabled()) << "outside the fridge";
    }
}

TEST_F(SecondKitchen, WhatLandsOnTheShelfRestsThereAndMovesWithTheFridge) {
    host::Object& cake = w.at("Canvas/Fridge/Cake");
    auto& body = *cake.get<host::Rigidbody2D>();
    // One second is enough for the cake to drop onto the shelf, which then becomes its parent and
    // takes its gravity away.
    w.advance(1.0);
    ASSERT_EQ(cake.parent(), &w.at("Canvas/Fridge/Shelf"));
    EXPECT_FLOAT_EQ(body.gravityScale, 0);
    float restY = cake.position().y;
    EXPECT_GT(restY, w.at("Canvas/Fridge/Shelf").position().y) << "on the shelf, not through it";
    w.advance(0.5);
    EXPECT_NEAR(cake.position().y, restY, 1e-3f) << "does not fall";

    float x = cake.position().x;
    // As a child of the shelf the cake has to follow: 100 canvas units are 100 * 10 / 1080, about
    // 0.93 world units.
    w.at("Canvas/Fridge").localPosition.x += 100;
    w.step(2);
    EXPECT_NEAR(cake.position().x, x + 100 * kUnit, 1e-3f);
}

TEST_F(SecondKitchen, FoodPassingIntoTheShelfIsKeptOtherTriggersPassThrough) {
    struct Item {
        std::string name;
        bool kept;
    };
    for (const Item& item : {Item{"Apple", true}, Item{"Ball", false}}) {
        SCOPED_TRACE(item.name);
        host::Object& o = w.at("Canvas/" + item.name);
        auto& body = *o.get<host::Rigidbody2D>();
        put(o, 400, 0);  // the shelf's place in the canvas
        // put left the gravity at zero, which would make the check below useless for telling the
        // items apart; from 0.5, a zero can only mean that the shelf took hold.
        body.gravityScale = 0.5f;
        w.step(3);
        EXPECT_EQ(o.parent() == &w.at("Canvas/Fridge/Shelf"), item.kept);
        EXPECT_EQ(body.gravityScale == 0, item.kept);
        // Frees the shelf before the next item arrives.
        put(o, 800, 300);
        w.step(2);
    }
}

// --------------------------------------------------------- coffee machine ---

TEST_F(SecondKitchen, CupShowsItsFullOrEmptyPictureAtNativeSize) {
    auto& cup = w.comp<game::CoffeeCups_WaterGlass>("Canvas/CupB");
    struct Case {
        int index;
        std::string sprite;
    };
    for (const Case& c : {Case{1, "art/cup_full.png"}, Case{7, "art/cup_full.png"}, Case{2, "art/cup_empty.png"},
                          Case{0, "art/cup_empty.png"}, Case{1, "art/cup_full.png"}}) {
        SCOPED_TRACE(c.index);
        // A deliberately wrong size before each call shows that the call resizes even when the
        // picture stays the same, as from index 1 to 7.
        w.at("Canvas/CupB").rectSize = {10, 10};
        cup.ChangeSprite(c.index);
        EXPECT_EQ(spriteOf("CupB"), c.sprite);
        const auto& s = image("CupB").sprite;
        EXPECT_EQ(w.at("Canvas/CupB").rectSize, (host::Vec2{s->width(), s->height()}));
    }
}

TEST_F(SecondKitchen, ThePourFillsTheLastCupThatTouchedTheMachineWhereverItIsNow) {
    auto& machine = w.comp<game::CoffeeMachine>("Canvas/CoffeeMachine");
    auto& cupA = w.comp<game::CoffeeCups_WaterGlass>("Canvas/CupA");
    auto& cupB = w.comp<game::CoffeeCups_WaterGlass>("Canvas/CupB");
    w.advance(1.0);  // cup A drops onto the machine
    EXPECT_TRUE(w.logged("Other : CupA"));
    ASSERT_EQ(machine.tempCup.get(), &cupA);
    // tempCup still refers to cup A after it has left, so the pour has to reach it from a
    // distance.
    put(w.at("Canvas/CupA"), 700, 0);  // carried away

    ASSERT_TRUE(w.tap("Canvas/CoffeeMachine"));
    EXPECT_TRUE(image("CoffeeMachine/Coffee").enabled());
    EXPECT_EQ(w.lastSound(), "audio/pour.ogg");
    EXPECT_FALSE(w.tap("Canvas/CoffeeMachine")) << "its button is off while it pours";
    // The pour lasts about a second: after 0.9 s the cup is still empty, after 1.1 s it is full
    // and the stream is gone.
    w.advance(0.9);
    EXPECT_EQ(spriteOf("CupA"), "art/cup_empty.png");
    w.advance(0.2);
    EXPECT_FALSE(image("CoffeeMachine/Coffee").enabled());
    EXPECT_EQ(spriteOf("CupA"), "art/cup_full.png");
    EXPECT_EQ(w.at("Canvas/CupA").rectSize, (host::Vec2{70, 80}));

    // Cup B lands on the machine: from now on the pour fills cup B.
    put(w.at("Canvas/CupB"), -100, -250);
    // put took the gravity away; without it the cup would hang in the air and not drop onto the
    // machine.
    w.comp<host::Rigidbody2D>("Canvas/CupB").gravityScale = 1;
    w.advance(1.0);
    ASSERT_EQ(machine.tempCup.get(), &cupB);
    // Cup A is full from the first pour. Emptying it lets its picture at the end prove that the
    // second pour went to cup B alone.
    cupA.ChangeSprite(2);
    ASSERT_TRUE(w.tap("Canvas/CoffeeMachine"));
    w.advance(1.1);
    EXPECT_EQ(spriteOf("CupB"), "art/cup_full.png");
    EXPECT_EQ(spriteOf("CupA"), "art/cup_empty.png");
}

}  // namespace
