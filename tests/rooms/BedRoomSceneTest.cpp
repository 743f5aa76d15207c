/*
 * Taps the bedroom's props in a loaded room and checks their animations, sounds, sprites and saved
 * progress. Animations are looked up by object name under the canvas, and the horse's progress is
 * read from the world's preferences. Advancing time between taps tells a clip that ends by itself
 * from one that runs until it is stopped.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "RoomsWorld.h"
#include "host/anim/Animation.h"
#include "host/ui/Image.h"
#include "rooms/BedRoomScene.h"

using game::BedRoomScene;

namespace {

struct Bedroom : ::testing::Test {
    roomtest::RoomsWorld w;
    BedRoomScene* bedroom = nullptr;

    void SetUp() override {
        ASSERT_TRUE(w.load("Bedroom"));
        bedroom = &w.comp<BedRoomScene>("Bedroom");
    }
    host::Animation& anim(const std::string& name) { return w.comp<host::Animation>("Canvas/" + name); }
    // Falls back to 0 when nothing is stored, so the first expected 50 proves that a value was
    // written.
    float horseProgress() { return w.prefs.getFloat("horse", 0); }
};

TEST_F(Bedroom, EachBalloonPlaysItsOwnClipOnce) {
    ASSERT_TRUE(w.tap("Canvas/Balloon1"));
    EXPECT_TRUE(anim("Balloon1").isPlaying());
    EXPECT_FALSE(anim("Balloon0").isPlaying());
    w.advance(1.1);
    EXPECT_FALSE(anim("Balloon1").isPlaying());
    // Two balloons make 0 and 1 the valid indices, so 2 is the first one out of range.
    EXPECT_THROW(bedroom->BalloonsClicked(2), std::out_of_range);
}

TEST_F(Bedroom, RobotIgnoresTapsWhileItMoves) {
    ASSERT_TRUE(w.tap("Canvas/Robot"));
    EXPECT_TRUE(anim("Robot").isPlaying());
    EXPECT_EQ(w.lastSound(), "audio/robot.ogg");
    w.advance(0.5);
    w.silence();
    // The tap itself succeeds, since the button stays on; it is the handler that ignores it while
    // the clip plays.
    ASSERT_TRUE(w.tap("Canvas/Robot"));
    EXPECT_EQ(w.lastSound(), "") << "no sound while it moves";
    // Now 1.1 s after the first tap. Had the second tap restarted the clip, it would be only 0.6 s
    // in and still playing.
    w.advance(0.6);
    ASSERT_FALSE(anim("Robot").isPlaying()) << "its clip ran to the end, not from a second start";
    ASSERT_TRUE(w.tap("Canvas/Robot"));
    EXPECT_TRUE(anim("Robot").isPlaying());
    EXPECT_EQ(w.lastSound(), "audio/robot.ogg");
}

TEST_F(Bedroom, RadioAndChairRockUntilTappedAgainSilently) {
    for (const char* prop : {"Radio", "Chair"}) {
        SCOPED_TRACE(prop);
        w.silence();
        ASSERT_TRUE(w.tap(std::string("Canvas/") + prop));
        EXPECT_TRUE(anim(prop).isPlaying());
        w.advance(1.5);
        // Still rocking here, so the stop that follows is due to the second tap and not to the
        // clip running out.
        EXPECT_TRUE(anim(prop).isPlaying());
        ASSERT_TRUE(w.tap(std::string("Canvas/") + prop));
        EXPECT_FALSE(anim(prop).isPlaying());
        EXPECT_EQ(w.lastSound(), "");
    }
}

TEST_F(Bedroom, HorseNeighsOnEveryTapAndCountsOnlyWhenItStarts) {
    struct Tap {
        bool rocks;
        float progress;
    };
    // Taps alternate between starting and stopping, and only a start adds 50: progress goes 0 to
    // 50, stays at 50, then goes to 100 and stays there.
    for (const Tap& t : {Tap{true, 50}, Tap{false, 50}, Tap{true, 100}, Tap{false, 100}}) {
        w.silence();
        ASSERT_TRUE(w.tap("Canvas/Horse"));
        EXPECT_EQ(anim("Horse").isPlaying(), t.rocks);
        EXPECT_EQ(w.lastSound(), "audio/horse.ogg");
        EXPECT_FLOAT_EQ(horseProgress(), t.progress);
        w.advance(0.3);
    }
}

// The character that lies down in the bed calls these by name.
TEST_F(Bedroom, BedSheetShowsTheSleeperUntilTheBedIsLeft) {
    auto& sheet = w.comp<host::Image>("Canvas/Bed/Sheet");
    // The compiler does not check a name passed as a string, so a mismatch with the scene's method
    // shows up only when this runs.
    ASSERT_TRUE(host::callMethod(*bedroom, "SleepingBedSheet"));
    EXPECT_EQ(sheet.sprite->path, "art/sheet_person.png");
    ASSERT_TRUE(host::callMethod(*bedroom, "NormalBedSheet"));
    EXPECT_EQ(sheet.sprite->path, "art/sheet_normal.png");
}

}  // namespace
