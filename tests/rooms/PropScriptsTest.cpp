/*
 * Checks the small prop scripts in the Props fixture scene: pictures that change on a click, a
 * clock, and things that patrol, speed up or sound a horn. Most tests call the script methods
 * directly, then let frames or seconds pass and read sprites, rotations, positions and sounds.
 * Rotations are counted in frames and so use step, while patrols and time limits use advance. The
 * counter table is tested without a scene, because pointsFor needs just a name and a build index.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "RoomsWorld.h"
#include "host/anim/Animation.h"
#include "host/audio/AudioSource.h"
#include "host/ui/Image.h"
#include "rooms/ChangeSpritesOnClick.h"
#include "rooms/MoveLeftRight.h"
#include "rooms/WallClock.h"

using game::ChangeSpritesOnClick;
using game::MoveLeftRight;

namespace {

struct Props : ::testing::Test {
    roomtest::RoomsWorld w;
    void SetUp() override { ASSERT_TRUE(w.load("Props")); }
    std::string sprite(const std::string& path) {
        host::Image& image = w.comp<host::Image>("Canvas/" + path);
        return image.sprite ? image.sprite->path : "";
    }
};

TEST(ChangeSpritesCounters, WhichPropCountsTowardWhatInWhichScene) {
    struct Case {
        const char* name;
        int buildIndex;
        const char* key;  // null: no counter
    };
    // The scene matters for some names only: Screen counts in 3 but not in 2 or 4, and Plant3 in 2
    // but not in 3, while Flowers counts in both scenes tried. The last entry shows that upper and
    // lower case are told apart.
    const Case cases[] = {
        {"Screen", 3, "television"}, {"Screen", 2, nullptr},   {"Screen", 4, nullptr},   {"Flowers", 2, "flowers"},
        {"Flowers", 7, "flowers"},   {"Plant2", 3, "flowers"}, {"Plant2", 9, "flowers"}, {"Plant3", 2, "flowers"},
        {"Plant3", 3, nullptr},      {"Bird", 3, nullptr},     {"Numbers", 2, nullptr},  {"screen", 3, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " in " + std::to_string(c.buildIndex));
        ChangeSpritesOnClick::Points p = ChangeSpritesOnClick::pointsFor(c.name, c.buildIndex);
        if (!c.key) {
            EXPECT_EQ(p.key, nullptr);
            continue;
        }
        // The key must not be null before it is compared as a C string below.
        ASSERT_NE(p.key, nullptr);
        EXPECT_STREQ(p.key, c.key);
        EXPECT_FLOAT_EQ(p.points, 10);
    }
}

TEST_F(Props, TwoStatePropStartsWithTheFirstLookThenAlternates) {
    auto& prop = w.comp<ChangeSpritesOnClick>("Canvas/TwoLooks");
    const char* expected[] = {"art/pic_a.png", "art/pic_b.png", "art/pic_a.png", "art/pic_b.png"};
    for (const char* look : expected) {
        prop.Clicked();
        EXPECT_EQ(sprite("TwoLooks"), look);
    }
}

TEST_F(Props, ManyStatePropShowsItsLooksInTurnAndStartsOver) {
    auto& prop = w.comp<ChangeSpritesOnClick>("Canvas/ThreeLooks");
    const char* expected[] = {"art/plant_a.png", "art/plant_b.png", "art/pic_a.png", "art/plant_a.png"};
    for (const char* look : expected) {
        prop.Clicked();
        EXPECT_EQ(sprite("ThreeLooks"), look);
    }
    // tempIndex is the look that the next click will show: after the fourth click has shown look 0
    // again, it is 1.
    EXPECT_EQ(prop.tempIndex, 1);
}

TEST_F(Props, EnableOrDisableImageTogglesTheImage) {
    auto& prop = w.comp<ChangeSpritesOnClick>("Canvas/TwoLooks");
    prop.EnableOrDisableImage();
    EXPECT_FALSE(w.comp<host::Image>("Canvas/TwoLooks").enabled());
    prop.EnableOrDisableImage();
    EXPECT_TRUE(w.comp<host::Image>("Canvas/TwoLooks").enabled());
    prop.FillGlass();  // no cup in this scene: nothing happens
}

TEST_F(Props, ClockHandsTurnWhileItRunsWithItsBellAndSound) {
    auto& clock = w.comp<game::WallClock>("Canvas/Clock");
    clock.StartClock();
    EXPECT_TRUE(w.comp<host::Animation>("Canvas/Clock").isPlaying());
    EXPECT_TRUE(w.comp<host::AudioSource>("Canvas/Clock").isPlaying());
    w.step(10);
    // The minute hand turns by -5 degrees a frame and the hour hand by -2, so ten frames give -50
    // and -20.
    EXPECT_FLOAT_EQ(w.at("Canvas/Clock/Minute").localRotationZ, -50);
    EXPECT_FLOAT_EQ(w.at("Canvas/Clock/Hour").localRotationZ, -20);
    // The same call starts and stops the clock, so this second one ends the bell, the sound and
    // the turning.
    clock.StartClock();
    EXPECT_FALSE(w.comp<host::Animation>("Canvas/Clock").isPlaying());
    EXPECT_FALSE(w.comp<host::AudioSource>("Canvas/Clock").isPlaying());
    w.step(10);
    EXPECT_FLOAT_EQ(w.at("Canvas/Clock/Minute").localRotationZ, -50);

    auto& bare = w.comp<game::WallClock>("Canvas/BareClock");  // no bell, no hour hand, no sound
    bare.StartClock();
    w.step(2);
    EXPECT_FLOAT_EQ(w.at("Canvas/BareClock/Minute").localRotationZ, -10);
    bare.StartClock();
}

TEST_F(Props, PatrolTurnsAtEachEndFacingTheWayItGoes) {
    host::Object& fish = w.at("Canvas/Fish");
    w.advance(1.0);  // 60 units a second, leftward from 0
    // The tolerance of 2 units is about two frames of travel at 60 units a second.
    EXPECT_NEAR(fish.localPosition.x, -60, 2);
    EXPECT_FLOAT_EQ(fish.localScale.x, 1);
    w.advance(1.0);  // past -100: it turns and heads right
    EXPECT_FLOAT_EQ(fish.localScale.x, -1);
    EXPECT_GT(fish.localPosition.x, -100);
    // After two seconds the fish is near -80. Another 3.5 s are 210 units: 180 take it to the turn
    // at 100, and the remaining 30 bring it back to about 70, inside the bounds below.
    w.advance(3.5);  // past 100: it turns again
    EXPECT_FLOAT_EQ(fish.localScale.x, 1);
    EXPECT_LE(fish.localPosition.x, 101);
    EXPECT_GE(fish.localPosition.x, 60);
}

TEST_F(Props, AquariumTapsKeepTheFishFastUntilFiveSecondsAfterTheLast) {
    auto& fish = w.comp<MoveLeftRight>("Canvas/Fish");
    fish.AquraimClicked();
    EXPECT_FLOAT_EQ(fish.MovingSpeed, 160);
    w.advance(3);
    fish.AquraimClicked();
    EXPECT_FLOAT_EQ(fish.MovingSpeed, 160) << "never faster than normal + 100";
    // This is 7.9 s after the first tap, whose own five seconds ended long ago, so the second tap
    // must have restarted the wait. The next 0.2 s passes the five seconds counted from that
    // second tap.
    w.advance(4.9);
    EXPECT_FLOAT_EQ(fish.MovingSpeed, 160);
    w.advance(0.2);
    EXPECT_FLOAT_EQ(fish.MovingSpeed, 60);
}

TEST_F(Props, CarStartsOnlyOnTheHouseMapAndItsHornStopsAtTheSecondTap) {
    auto& car = w.comp<MoveLeftRight>("Canvas/Car");
    EXPECT_FALSE(car.isStart) << "this scene is not the house map";
    host::AudioSource& horn = w.comp<host::AudioSource>("Canvas/Car");
    car.PlayCarHorn();
    EXPECT_TRUE(horn.isPlaying());
    w.advance(2);
    car.PlayCarHorn();
    EXPECT_FALSE(horn.isPlaying());
    // Eight seconds after the first tap, the five-second limit it set has passed as well, and it
    // must not switch the horn back on.
    w.advance(6);
    EXPECT_FALSE(horn.isPlaying()) << "no later call starts it again";
    EXPECT_FALSE(car.playhorn);

    car.PlayCarHorn();  // alone, it stops itself after 5 s
    w.advance(5.1);
    EXPECT_FALSE(horn.isPlaying());
    EXPECT_FALSE(car.playhorn);

    car.StartCar();
    w.step(3);
    // This tyre turns by +5 degrees a frame: 3 * 5 = 15.
    EXPECT_FLOAT_EQ(w.at("Canvas/Car/Tyre").localRotationZ, 15);
}

TEST_F(Props, CrabSoundTogglesWithoutATimeLimit) {
    auto& car = w.comp<MoveLeftRight>("Canvas/Car");
    host::AudioSource& sound = w.comp<host::AudioSource>("Canvas/Car");
    car.PlayCrabSound();
    // Eight seconds is well beyond the five after which the horn on the same object stops by
    // itself.
    w.advance(8);
    EXPECT_TRUE(sound.isPlaying());
    car.PlayCrabSound();
    EXPECT_FALSE(sound.isPlaying());
}

}  // namespace
