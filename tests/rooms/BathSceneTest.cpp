/*
 * Drives a loaded bathroom through taps and simulated time, and checks what a player would see and
 * hear. A test taps an object by its path, then reads back sprites, rotations, enabled flags and
 * sounds, advancing the clock across a deadline where an effect has to expire. Taps toggle state
 * kept in the scene, so the order of taps and advances within a test matters. The basin tests
 * extend the same fixture and read a water level from the alpha of an image.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "RoomsWorld.h"
#include "host/anim/Animator.h"
#include "host/anim/ParticleSystem.h"
#include "host/audio/AudioSource.h"
#include "host/ui/Image.h"
#include "rooms/BathScene.h"

using game::BathScene;
using host::Image;

namespace {

struct Bathroom : ::testing::Test {
    roomtest::RoomsWorld w;
    BathScene* bath = nullptr;

    void SetUp() override {
        ASSERT_TRUE(w.load("Bathroom"));
        // Points into the world w, so it stays usable only as long as the fixture does. A failed
        // load returns at the assertion above and leaves it null, and the test body is then not
        // run.
        bath = &w.comp<BathScene>("Bathroom");
    }
    Image& image(const std::string& path) { return w.comp<Image>("Canvas/" + path); }
    // Asks about the whole parent chain, so an object under a hidden parent counts as not shown
    // even if its own flag is on.
    bool shown(const std::string& path) { return w.at("Canvas/" + path).activeInHierarchy(); }
    host::ParticleSystem& showerWater() { return w.comp<host::ParticleSystem>("Canvas/Shower/Particles/Water"); }
    host::AudioSource& showerSound() { return w.comp<host::AudioSource>("Canvas/Shower"); }
};

TEST_F(Bathroom, FlushLeverStaysPressedTwoSecondsWhileTheWaterRushes) {
    host::Object& lever = w.at("Canvas/Toilet/Lever");
    ASSERT_TRUE(w.tap("Canvas/Toilet/Lever"));
    EXPECT_FLOAT_EQ(lever.localRotationZ, 45);
    EXPECT_TRUE(image("Toilet/FlushWater").enabled());
    EXPECT_EQ(w.lastSound(), "audio/flush.ogg");
    EXPECT_FALSE(w.tap("Canvas/Toilet/Lever")) << "pressed: its button is off";
    // The two advances look at 1.9 s and then 2.1 s, on either side of the two-second limit, so
    // the test does not depend on the exact frame in which the lever returns.
    w.advance(1.9);
    EXPECT_FLOAT_EQ(lever.localRotationZ, 45);
    w.advance(0.2);
    EXPECT_FLOAT_EQ(lever.localRotationZ, 0);
    EXPECT_FALSE(image("Toilet/FlushWater").enabled());
    EXPECT_TRUE(w.tap("Canvas/Toilet/Lever"));
}

// ----------------------------------------------------------------- shower ---

TEST_F(Bathroom, ShowerTapTurnsWaterAndSoundOnAndOff) {
    // The second round proves that switching off leaves the shower in a state from which it can be
    // started again.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(w.tap("Canvas/Shower/Head"));
        EXPECT_TRUE(showerWater().isPlaying());
        EXPECT_TRUE(showerSound().isPlaying());
        EXPECT_TRUE(bath->tapWater);
        w.advance(0.5);
        EXPECT_GT(showerWater().particleCount(), 0);
        ASSERT_TRUE(w.tap("Canvas/Shower/Head"));
        EXPECT_FALSE(showerWater().isPlaying());
        EXPECT_FALSE(showerSound().isPlaying());
        EXPECT_FALSE(bath->tapWater);
    }
}

TEST_F(Bathroom, ClosedCurtainHidesTheRunningWaterAndOpeningItShowsTheWaterAtOnce) {
    ASSERT_TRUE(w.tap("Canvas/Shower/Head"));
    // Forgets the last sound, so that the check below can only be met by the curtain. The shower's
    // own source keeps playing, as the later expectation on it shows.
    w.silence();
    ASSERT_TRUE(w.tap("Canvas/Shower/CurtainOff"));
    EXPECT_EQ(w.lastSound(), "audio/curtain.ogg");
    EXPECT_TRUE(shown("Shower/CurtainOn"));
    EXPECT_FALSE(shown("Shower/CurtainOff"));
    EXPECT_FALSE(shown("Shower/Particles"));
    EXPECT_FALSE(showerWater().isPlaying());
    EXPECT_TRUE(showerSound().isPlaying()) << "the shower still runs behind the curtain";

    ASSERT_TRUE(w.tap("Canvas/Shower/CurtainOn"));
    EXPECT_FALSE(shown("Shower/CurtainOn"));
    EXPECT_TRUE(shown("Shower/CurtainOff"));
    EXPECT_TRUE(showerWater().isPlaying());
}

TEST_F(Bathroom, BehindTheClosedCurtainTheTapStillTurnsTheShowerOffAndOn) {
    ASSERT_TRUE(w.tap("Canvas/Shower/Head"));
    ASSERT_TRUE(w.tap("Canvas/Shower/CurtainOff"));
    ASSERT_TRUE(w.tap("Canvas/Shower/Head"));
    EXPECT_FALSE(showerSound().isPlaying());
    EXPECT_FALSE(bath->tapWater);
    // The shower was switched off while hidden, so opening has to follow its present state and not
    // the one it had when the curtain closed. The second half checks the reverse, switching on
    // while hidden.
    ASSERT_TRUE(w.tap("Canvas/Shower/CurtainOn"));
    EXPECT_FALSE(showerWater().isPlaying()) << "opening the curtain shows no water when the shower is off";

    ASSERT_TRUE(w.tap("Canvas/Shower/CurtainOff"));
    ASSERT_TRUE(w.tap("Canvas/Shower/Head"));
    EXPECT_TRUE(showerSound().isPlaying());
    ASSERT_TRUE(w.tap("Canvas/Shower/CurtainOn"));
    EXPECT_TRUE(showerWater().isPlaying());
}

// ------------------------------------------------------------ sponge toys ---

TEST_F(Bathroom, SpongeToyStaysSqueezedOneAndAHalfSeconds) {
    struct Toy {
        std::string name, other;
    };
    // Each toy is pressed in turn while the other is watched, which would expose a shared sprite
    // or timer. The second pass relies on the first toy being back to normal by the end of the
    // first pass.
    for (const Toy& t : {Toy{"Duck", "Fish"}, Toy{"Fish", "Duck"}}) {
        SCOPED_TRACE(t.name);
        w.silence();
        ASSERT_TRUE(w.tap("Canvas/" + t.name));
        EXPECT_EQ(image(t.name).sprite->path, "art/sponge_pressed.png");
        // Squeezing changes the size along with the sprite, from 40 by 40 to 60 by 30, and both
        // have to be restored on release.
        EXPECT_EQ(w.at("Canvas/" + t.name).rectSize, (host::Vec2{60, 30}));
        EXPECT_EQ(w.lastSound(), "audio/toy.ogg");
        EXPECT_FALSE(w.tap("Canvas/" + t.name)) << "no tap while squeezed";
        EXPECT_EQ(image(t.other).sprite->path, "art/sponge_normal.png");
        // Checks at 1.4 s and at 1.6 s, just before and just after the release at 1.5 s.
        w.advance(1.4);
        EXPECT_EQ(image(t.name).sprite->path, "art/sponge_pressed.png");
        w.advance(0.2);
        EXPECT_EQ(image(t.name).sprite->path, "art/sponge_normal.png");
        EXPECT_EQ(w.at("Canvas/" + t.name).rectSize, (host::Vec2{40, 40}));
        EXPECT_TRUE(w.comp<host::Button>("Canvas/" + t.name).isInteractable());
    }
}

TEST_F(Bathroom, AnIndexOutsideTheListsFailsAndChangesNothing) {
    // With two toys and two basins the valid indices are 0 and 1, so 2 is the first one past the
    // end and -1 covers the negative side.
    for (int index : {2, -1}) {
        SCOPED_TRACE(index);
        w.silence();
        EXPECT_THROW(bath->SpongeToysClicked(index), std::out_of_range);
        EXPECT_THROW(bath->BasinTapClicked(index), std::out_of_range);
        // The range check has to come before any effect: no sound, no sprite change and no running
        // water may be left behind by a call that throws.
        EXPECT_EQ(w.lastSound(), "");
        EXPECT_EQ(image("Duck").sprite->path, "art/sponge_normal.png");
        EXPECT_FALSE(w.comp<host::AudioSource>("Canvas/Basin0/Tap").isPlaying());
    }
    // Even index 0, valid until now, has to throw after this, which rules out a check against a
    // fixed count.
    bath->bi.clear();
    EXPECT_THROW(bath->BasinTapClicked(0), std::out_of_range);
}

// ----------------------------------------------------------------- basins ---

struct Basins : Bathroom {
    // The water level is the alpha of the water image: 0 is empty and about 1 is full, but it can
    // end slightly outside that range.
    float level(int i) { return image("Basin" + std::to_string(i) + "/Water").color.a; }
    host::Animator& tapWater(int i) { return w.comp<host::Animator>("Canvas/Basin" + std::to_string(i) + "/TapWater"); }
    // Both basins sound through this one source on basin 0's tap, so basin 1 has no source of its
    // own to check.
    host::AudioSource& running() { return w.comp<host::AudioSource>("Canvas/Basin0/Tap"); }
    bool tap(int i) { return w.tap("Canvas/Basin" + std::to_string(i) + "/Tap"); }
    // Frames until the level of basin i stops changing; returns how many steps it took.
    int stepsUntilStill(int i) {
        int steps = 0, still = 0;
        float last = level(i);
        // The level changes in steps with unchanged frames between them, so a single quiet frame
        // does not mean the end; thirty in a row do. A level that never settled would keep this
        // loop running.
        while (still < 30) {
            w.step();
            // Exact comparison is intended: an untouched level stays identical, and any difference
            // is a step. Two changes within one frame would count as one.
            if (level(i) != last) {
                ++steps;
                still = 0;
                last = level(i);
            } else {
                ++still;
            }
        }
        return steps;
    }
};

TEST_F(Basins, RunningBasinFillsInTenStepsAndDrainsInElevenOnceOff) {
    host::Object& handle = w.at("Canvas/Basin0/Tap");
    ASSERT_TRUE(tap(0));
    EXPECT_TRUE(tapWater(0).enabled());
    EXPECT_TRUE(image("Basin0/TapWater").enabled());
    EXPECT_FLOAT_EQ(handle.localRotationZ, -90);
    EXPECT_TRUE(running().isPlaying());
    // Ten steps of 0.1 add up to just over 1 in float arithmetic, hence the narrow range below
    // instead of an equality check.
    EXPECT_EQ(stepsUntilStill(0), 10);
    EXPECT_GE(level(0), 1.0f);
    EXPECT_LT(level(0), 1.0f + 1e-4f) << "a hair above full";

    ASSERT_TRUE(tap(0));
    EXPECT_FALSE(tapWater(0).enabled());
    EXPECT_FALSE(image("Basin0/TapWater").enabled());
    EXPECT_FLOAT_EQ(handle.localRotationZ, 0);
    EXPECT_FALSE(running().isPlaying());
    // Starting a hair above 1, the drain takes one step more than the fill and passes zero, ending
    // near -0.1. Tests for an empty basin therefore use "at most 0" and not "equal to 0".
    EXPECT_EQ(stepsUntilStill(0), 11);
    EXPECT_NEAR(level(0), -0.1f, 1e-4f);
    EXPECT_EQ(level(1), 0) << "the other basin stays empty";

    ASSERT_TRUE(tap(0));
    EXPECT_TRUE(image("Basin0/TapWater").enabled()) << "the tap's water shows again";
}

TEST_F(Basins, QuickOnOffLeavesTheBasinDrainingToEmpty) {
    ASSERT_TRUE(tap(0));
    // Falls midway between the third and fourth step, so the level is 0.3 whatever the small
    // timing differences.
    w.advance(0.35);
    ASSERT_NEAR(level(0), 0.3f, 1e-4f);
    ASSERT_TRUE(tap(0));
    // With the fill still running beside the drain, the two would push the level in opposite
    // directions and it could hang partway.
    EXPECT_EQ(w.scheduler->runningCount(*bath), 1) << "the fill stopped for the drain";
    stepsUntilStill(0);
    EXPECT_LE(level(0), 0.0f);
    // Gives any leftover fill another second to show itself by raising the level again.
    w.advance(1.0);
    EXPECT_LE(level(0), 0.0f) << "never stays part-full";
}

TEST_F(Basins, RunningWaterSoundLastsWhileAnyBasinRuns) {
    ASSERT_TRUE(tap(0));
    ASSERT_TRUE(tap(1));
    EXPECT_TRUE(running().isPlaying());
    // Turning off basin 0 has to leave the sound on although the source sits on that basin's own
    // tap; only the last basin to stop may silence it.
    ASSERT_TRUE(tap(0));
    EXPECT_TRUE(running().isPlaying()) << "basin 1 still runs";
    ASSERT_TRUE(tap(1));
    EXPECT_FALSE(running().isPlaying());
    w.advance(1.5);
    EXPECT_LE(level(0), 0.0f);
    EXPECT_LE(level(1), 0.0f);
}

}  // namespace
