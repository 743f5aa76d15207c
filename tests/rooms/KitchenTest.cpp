/*
 * Works the props of the Kitchen fixture scene one by one, mostly by tapping their buttons, and
 * checks what is shown, which sound was asked for last and what is still running. Many tests
 * silence the sound manager before a tap, so that a clip left from an earlier tap cannot satisfy
 * the check. Timed props are looked at shortly before and after their end, and their buttons
 * refuse taps in between. The fridge and bread tests also go through the hand, which needs a
 * touch, some frames to pick up, and a release before the next touch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RoomsWorld.h"
#include "characters/DragAndDropOrlo.h"
#include "host/anim/Animation.h"
#include "host/audio/AudioSource.h"
#include "host/physics/Collider2D.h"
#include "host/physics/Rigidbody2D.h"
#include "host/ui/Image.h"
#include "rooms/Kitchen.h"

using game::Kitchen;
using host::Image;

namespace {

struct KitchenRoom : ::testing::Test {
    roomtest::RoomsWorld w;
    Kitchen* kitchen = nullptr;

    void SetUp() override {
        ASSERT_TRUE(w.load("Kitchen"));
        kitchen = &w.comp<Kitchen>("Kitchen");
    }
    Image& image(const std::string& path) { return w.comp<Image>("Canvas/" + path); }
    // An object counts as shown only while its ancestors are active too, so a hidden parent makes
    // this false.
    bool shown(const std::string& path) { return w.at("Canvas/" + path).activeInHierarchy(); }
    std::string spriteOf(const std::string& path) {
        auto& s = image(path).sprite;
        return s ? s->path : "";
    }
    game::DragAndDropOrlo& hand() { return w.comp<game::DragAndDropOrlo>("Hand"); }
};

TEST_F(KitchenRoom, RegistersTheFirstKitchenAsTheSharedInstance) {
    EXPECT_EQ(Kitchen::Instance.get(), kitchen);
    w.create("Another")->add<Kitchen>();
    // A frame passes so that the second Kitchen can start up; it must leave an Instance that is
    // already set alone.
    w.step();
    EXPECT_EQ(Kitchen::Instance.get(), kitchen);
}

TEST_F(KitchenRoom, CupboardDoorsSwapOpenAndClosedWithTheDoorSound) {
    struct Door {
        int arg;
        std::string open, closed;
    };
    for (const Door& d :
         {Door{1, "Cupboard/LeftOpen", "Cupboard/LeftClose"}, Door{2, "Cupboard/RightOpen", "Cupboard/RightClose"}}) {
        SCOPED_TRACE(d.open);
        // In the second pass the door sound would otherwise still be there from the left door.
        w.silence();
        ASSERT_TRUE(w.tap("Canvas/" + d.open));
        EXPECT_FALSE(shown(d.open));
        EXPECT_TRUE(shown(d.closed));
        EXPECT_EQ(w.lastSound(), "audio/door.ogg");
        ASSERT_TRUE(w.tap("Canvas/" + d.closed));
        EXPECT_TRUE(shown(d.open));
        EXPECT_FALSE(shown(d.closed));
    }
    // The loop above ended with both doors back in their first state, and numbers other than 1 and
    // 2 must leave them there.
    for (int other : {0, 3, -1}) {
        kitchen->DoorClicked(other);
        EXPECT_TRUE(shown("Cupboard/LeftOpen") && shown("Cupboard/RightOpen")) << other;
        EXPECT_FALSE(shown("Cupboard/LeftClose") || shown("Cupboard/RightClose")) << other;
    }
}

TEST_F(KitchenRoom, CarpetsPotsAndThePictureCycleTheirPicturesEachWithItsOwnIndex) {
    struct Prop {
        std::string button;
        std::vector<std::string> pictures;  // shown on successive taps
        bool nativeSize;
    };
    // The expected lists run one tap past the last picture to show the wrap: with three carpets,
    // the fourth tap brings back the first.
    const std::vector<std::string> carpets = {"art/carpet_a.png", "art/carpet_b.png", "art/carpet_c.png",
                                              "art/carpet_a.png"};
    const std::vector<std::string> plants = {"art/plant_a.png", "art/plant_b.png", "art/plant_a.png"};
    const Prop props[] = {
        {"Carpet", carpets, true},
        {"Carpet2", carpets, true},  // starts at the first picture although carpet 1 has moved on
        {"Flower", plants, false},
        {"Flower2", plants, false},
        {"Pic", {"art/pic_a.png", "art/pic_b.png", "art/pic_a.png"}, false},
    };
    for (const Prop& p : props) {
        SCOPED_TRACE(p.button);
        // Taken before the first tap, since props without native size must keep this size through
        // the whole cycle, whatever the size of each picture.
        host::Vec2 sizeBefore = w.at("Canvas/" + p.button).rectSize;
        for (const std::string& expected : p.pictures) {
            w.silence();
            ASSERT_TRUE(w.tap("Canvas/" + p.button));
            EXPECT_EQ(spriteOf(p.button), expected);
            EXPECT_EQ(w.lastSound(), "audio/click.ogg");
            const host::Vec2 size = w.at("Canvas/" + p.button).rectSize;
            if (p.nativeSize) {
                EXPECT_EQ(size, (host::Vec2{image(p.button).sprite->width(), image(p.button).sprite->height()}));
            } else {
                EXPECT_EQ(size, sizeBefore);
            }
        }
    }
}

TEST_F(KitchenRoom, AnEmptyPictureListIsLoggedAndChangesNothing) {
    // The scripts read these lists at each tap, so emptying them after loading is enough to make a
    // tap find no picture.
    kitchen->Carpets.clear();
    kitchen->Plants.clear();
    kitchen->_pics.clear();
    for (const char* prop : {"Carpet", "Carpet2", "Flower", "Flower2", "Pic"}) {
        SCOPED_TRACE(prop);
        host::Vec2 size = w.at(std::string("Canvas/") + prop).rectSize;
        std::string sprite = spriteOf(prop);
        // The count before the tap makes sure the message read below is a new one, not that of the
        // previous prop; it also guarantees that back() has an entry to return.
        size_t logged = w.logs.size();
        ASSERT_TRUE(w.tap(std::string("Canvas/") + prop));
        EXPECT_EQ(spriteOf(prop), sprite);
        EXPECT_EQ(w.at(std::string("Canvas/") + prop).rectSize, size);
        ASSERT_GT(w.logs.size(), logged);
        EXPECT_NE(w.logs.back().text.find("out of range"), std::string::npos) << w.logs.back().text;
    }
    // A tap that fails must not use up a turn, so the indexes stay at the first picture.
    EXPECT_EQ(kitchen->_tempCarpetIndex, 0);
    EXPECT_EQ(kitchen->_tempPicIndex, 0);
}

TEST_F(KitchenRoom, HorseAndToyToggleWithTheirSounds) {
    struct Prop {
        std::string name, startSound, stopSound;
    };
    // The horse starts with a sound of its own and stops with a click, while the toy clicks both
    // times, so only the silence before each tap shows that the second click was really asked for.
    for (const Prop& p :
         {Prop{"Horse", "audio/horse.ogg", "audio/click.ogg"}, Prop{"Toy", "audio/click.ogg", "audio/click.ogg"}}) {
        SCOPED_TRACE(p.name);
        auto& anim = w.comp<host::Animation>("Canvas/" + p.name);
        // The second round shows that a stopped prop can be started again.
        for (int round = 0; round < 2; ++round) {
            w.silence();
            ASSERT_TRUE(w.tap("Canvas/" + p.name));
            EXPECT_TRUE(anim.isPlaying());
            EXPECT_EQ(w.lastSound(), p.startSound);
            w.advance(0.3);
            EXPECT_TRUE(anim.isPlaying()) << "rocks until tapped";
            w.silence();
            ASSERT_TRUE(w.tap("Canvas/" + p.name));
            EXPECT_FALSE(anim.isPlaying());
            EXPECT_EQ(w.lastSound(), p.stopSound);
        }
    }
}

TEST_F(KitchenRoom, CarDrivesFiveSecondsWithTyresTurningFiveDegreesAFrame) {
    auto& car = w.comp<host::Animation>("Canvas/Car");
    host::Object& tyre1 = w.at("Canvas/Car/Tyre1");
    host::Object& tyre2 = w.at("Canvas/Car/Tyre2");
    ASSERT_TRUE(w.tap("Canvas/Car"));
    EXPECT_TRUE(car.isPlaying());
    EXPECT_TRUE(kitchen->CarMoveTyre);
    // Both tyres turn by -5 degrees a frame, so ten frames give 10 * -5 = -50.
    w.step(10);
    EXPECT_FLOAT_EQ(tyre1.localRotationZ, -50);
    EXPECT_FLOAT_EQ(tyre2.localRotationZ, -50);
    EXPECT_FALSE(w.tap("Canvas/Car")) << "the car's button is off while it drives";

    // The ten frames above already count toward the drive: with them, 4.7 s is still short of five
    // seconds, and the next 0.2 s goes past it.
    w.advance(4.7);
    EXPECT_TRUE(kitchen->CarMoveTyre);
    w.advance(0.2);
    EXPECT_FALSE(kitchen->CarMoveTyre);
    EXPECT_FALSE(car.isPlaying());
    float stoppedAt = tyre1.localRotationZ;
    // A few more frames show that the tyres stop with the car and do not go on turning on their
    // own.
    w.step(5);
    EXPECT_FLOAT_EQ(tyre1.localRotationZ, stoppedAt);
    EXPECT_TRUE(w.tap("Canvas/Car")) << "tappable again";
}

// ------------------------------------------------------------------ sink ---

struct KitchenSink : KitchenRoom {
    // The alpha of the water image is the level, from 0 for empty to 1 for full.
    float level() { return image("Sink/SinkWater").color.a; }
    float bubbles() { return image("Sink/Bubbles").color.a; }
    host::AudioSource& running() { return w.comp<host::AudioSource>("Canvas/Sink/WaterFromTap"); }
    // Zero means that no routine is left on the kitchen that could still move the level.
    int routines() { return w.scheduler->runningCount(*kitchen); }
};

TEST_F(KitchenSink, FillsInTenStepsWhileTheTapRunsAndDrainsWhenItCloses) {
    ASSERT_TRUE(w.tap("Canvas/Sink/TapOn"));
    EXPECT_TRUE(image("Sink/WaterFromTap").enabled());
    EXPECT_TRUE(running().isPlaying());
    std::vector<float> seen;
    // One reading per 0.1 s makes seen[i] the level after i + 1 steps: seen[4] is 0.5 and seen[9]
    // is 1.0. The two readings beyond that show that the filling has ended.
    for (int i = 0; i < 12; ++i) {
        w.advance(0.1);
        seen.push_back(level());
        EXPECT_FLOAT_EQ(bubbles(), level());
    }
    EXPECT_NEAR(seen[0], 0.1f, 1e-4f);
    EXPECT_NEAR(seen[4], 0.5f, 1e-4f);
    EXPECT_NEAR(seen[9], 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(seen[11], seen[9]) << "full after ten steps";
    EXPECT_EQ(routines(), 0);

    ASSERT_TRUE(w.tap("Canvas/Sink/TapOff"));
    EXPECT_FALSE(image("Sink/WaterFromTap").enabled());
    EXPECT_FALSE(running().isPlaying());
    // Five steps down from 1.0 leave 0.5; the 0.7 s that follow cover the other five with time to
    // spare.
    w.advance(0.5);
    EXPECT_NEAR(level(), 0.5f, 1e-4f);
    w.advance(0.7);
    EXPECT_LE(level(), 1e-4f);
    EXPECT_EQ(routines(), 0);
}

// Every tap starts a level routine and none is stopped: after a quick on-off
// the routine of the on tap drains alongside the one of the off tap.
TEST_F(KitchenSink, AfterAQuickOnOffTwoRoutinesDrainSideBySideToEmpty) {
    kitchen->SinkController(1);
    // The first step comes after a wait of 0.1 s, not with the call, so 0.35 s holds three steps
    // and the level is 0.3. Stopping between two steps keeps the reading clear of a step that is
    // just due.
    w.advance(0.35);
    ASSERT_NEAR(level(), 0.3f, 1e-4f);
    kitchen->SinkController(2);
    EXPECT_EQ(routines(), 2);
    w.advance(0.1);
    EXPECT_NEAR(level(), 0.2f, 1e-4f);
    // With one routine the level would now be 0.1; with two it may already be lower, so only an
    // upper bound is checked.
    w.advance(0.1);
    EXPECT_LE(level(), 0.1f + 1e-4f) << "two steps in the time of one";
    w.advance(0.2);
    EXPECT_LE(level(), 1e-4f);
    EXPECT_FLOAT_EQ(bubbles(), level());
    EXPECT_EQ(routines(), 0);
    // The extra wait would reveal a routine that starts filling the sink again.
    w.advance(0.5);
    EXPECT_LE(level(), 1e-4f) << "stays empty";

    kitchen->SinkController(7);  // not a tap setting
    // An unknown setting must not start a routine, which would otherwise be counted at once.
    EXPECT_EQ(routines(), 0);
    EXPECT_FALSE(image("Sink/WaterFromTap").enabled());
}

// ---------------------------------------------------------------- fridge ---

TEST_F(KitchenRoom, ClosingTheFridgeStopsTheFoodWhereItIsAndOutOfReach) {
    host::Object& juice = w.at("Canvas/Fridge/Inside/Juice");
    auto& body = *juice.get<host::Rigidbody2D>();
    auto& box = *juice.get<host::BoxCollider2D>();
    // The juice needs some speed first; if it were at rest, the check that closing the door stops
    // it would prove nothing.
    w.step(10);
    ASSERT_LT(body.velocity.y, 0) << "falling inside the open fridge";

    w.silence();
    ASSERT_TRUE(w.tap("Canvas/Fridge/DoorOpen"));
    EXPECT_FALSE(shown("Fridge/DoorOpen"));
    EXPECT_TRUE(shown("Fridge/DoorClose"));
    EXPECT_EQ(w.lastSound(), "audio/door.ogg");
    EXPECT_FALSE(box.enabled());
    EXPECT_EQ(kitchen->bxc.size(), 1u);
    host::Vec3 stoppedAt = juice.position();
    w.advance(1.0);
    EXPECT_FLOAT_EQ(juice.position().y, stoppedAt.y);

    // The touch lands exactly on the juice, so the hand misses it because its collider is off, not
    // because the finger is elsewhere.
    w.touchWorld(juice.position());
    w.step(3);
    EXPECT_EQ(hand().draggedObject.get(), nullptr) << "food in a closed fridge cannot be taken";
    // The finger has to lift here so that the later touch on the juice counts as a new press.
    w.release();
    w.step();

    ASSERT_TRUE(w.tap("Canvas/Fridge/DoorClose"));
    EXPECT_TRUE(shown("Fridge/DoorOpen"));
    EXPECT_FALSE(shown("Fridge/DoorClose"));
    EXPECT_TRUE(box.enabled());
    // Opening the door gives the collider back but not the fall: after half a second the height is
    // still the one at which the door closed.
    w.advance(0.5);
    EXPECT_FLOAT_EQ(juice.position().y, stoppedAt.y) << "rests where it stopped once the door opens";
    w.touchWorld(juice.position());
    w.step(2);
    EXPECT_EQ(hand().draggedObject.get(), &juice);
}

// ---------------------------------------------------- milk machine, bread ---

TEST_F(KitchenRoom, MilkMachinePoursTwoAndAHalfSecondsIntoItsCup) {
    ASSERT_TRUE(w.tap("Canvas/MilkMachine"));
    EXPECT_TRUE(image("MilkMachine/Falling").enabled());
    EXPECT_TRUE(image("MilkMachine/Falling_Colliding").enabled());
    // The cup gets its full picture with the tap, at the start of the pour and not at its end.
    EXPECT_EQ(spriteOf("MilkCup"), "art/milk_full.png");
    EXPECT_EQ(w.lastSound(), "audio/pour.ogg");
    EXPECT_FALSE(w.tap("Canvas/MilkMachine")) << "no second pour meanwhile";
    // 2.4 s and then 2.6 s lie on either side of the two and a half seconds of the pour.
    w.advance(2.4);
    EXPECT_TRUE(image("MilkMachine/Falling").enabled());
    w.advance(0.2);
    EXPECT_FALSE(image("MilkMachine/Falling").enabled());
    EXPECT_FALSE(image("MilkMachine/Falling_Colliding").enabled());
    EXPECT_EQ(spriteOf("MilkCup"), "art/milk_full.png");
    EXPECT_TRUE(w.tap("Canvas/MilkMachine"));
}

TEST_F(KitchenRoom, BreadBoardMakesOneSliceAtATime) {
    host::Object& board = w.at("Canvas/BreadPosition");
    ASSERT_TRUE(w.tap("Canvas/BreadBoard"));
    // This has to hold before child(0) is read, so a missing slice ends the test here.
    ASSERT_EQ(board.childCount(), 1);
    host::Object* slice = board.child(0);
    EXPECT_EQ(slice->name, "BreadSlice(Clone)");
    EXPECT_EQ(slice->localPosition, (host::Vec3{0, 0, 0}));
    EXPECT_EQ(w.lastSound(), "audio/slice.ogg");

    // With the last clip cleared, an empty name after the next tap shows that a refused tap makes
    // no slicing sound.
    w.silence();
    ASSERT_TRUE(w.tap("Canvas/BreadBoard"));
    EXPECT_EQ(board.childCount(), 1);
    EXPECT_EQ(w.countLogged("Finish First Slice Than Make Other "), 1);
    EXPECT_EQ(w.lastSound(), "");

    // Once the slice has been carried off the board, the next tap makes another.
    w.step();
    w.touchWorld(slice->position());
    w.step();
    // One frame after the touch the hand must hold the slice; otherwise the move that follows
    // would carry nothing.
    ASSERT_EQ(hand().draggedObject.get(), slice);
    w.touchWorld(host::Vec3{-2, 2, 0});
    w.step(2);
    w.release();
    w.step();
    // The board tells whether it is free by its children, so the slice must have left it as a
    // child, not just moved away on screen.
    EXPECT_EQ(board.childCount(), 0);
    ASSERT_TRUE(w.tap("Canvas/BreadBoard"));
    EXPECT_EQ(board.childCount(), 1);
    // slice still points to the piece that was carried off, so a different pointer proves that a
    // new one was made.
    EXPECT_NE(board.child(0), slice);
}

}  // namespace
