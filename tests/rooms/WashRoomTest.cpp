/*
 * Drives the washroom scene through its tap handlers and through objects moved into contact, and
 * reads the outcome from images, objects and sounds under Canvas. The fixture loads a new world
 * for each test, so a running tap or a used-up count never carries over. Handlers change pictures
 * at once, while fills, squeezes and returns run on simulated time and show only after w.advance.
 * Contacts need w.step after an object has been moved, because setting a position alone does not
 * run a frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "RoomsWorld.h"
#include "host/anim/Animation.h"
#include "host/audio/AudioSource.h"
#include "host/physics/Collider2D.h"
#include "host/physics/Rigidbody2D.h"
#include "host/ui/Image.h"
#include "rooms/WashRoom.h"
#include "rooms/WashRoomProps.h"

using game::WashRoom;
using host::Image;

namespace {

struct Washroom : ::testing::Test {
    roomtest::RoomsWorld w;
    // Borrowed from the world and null until SetUp has loaded the scene.
    WashRoom* room = nullptr;

    void SetUp() override {
        // A fatal failure here leaves room null, and gtest then skips the test body, so no test
        // has to check the pointer.
        ASSERT_TRUE(w.load("Washroom"));
        room = &w.comp<WashRoom>("WashRoom");
    }
    Image& image(const std::string& path) { return w.comp<Image>("Canvas/" + path); }
    // Reads the image's own enabled flag. Props that are switched as whole objects need active()
    // instead, which is also false when a parent is inactive.
    bool on(const std::string& path) { return image(path).enabled(); }
    bool active(const std::string& path) { return w.at("Canvas/" + path).activeInHierarchy(); }
    float alpha(const std::string& path) { return image(path).color.a; }
};

// ---------------------------------------------------------------- bath tap ---

TEST_F(Washroom, BathTapShowsBothFramesThenAlternatesThemAndStops) {
    room->TubTapClicked();
    EXPECT_TRUE(room->WaterFlow);
    EXPECT_TRUE(on("Tub/TapWater"));
    EXPECT_TRUE(on("Tub/TapWater2"));
    EXPECT_TRUE(active("Tub/Partical"));
    EXPECT_TRUE(w.comp<host::AudioSource>("Canvas/Tub/TapWater2").isPlaying());
    // The frames change every 0.2 s, so 0.3 s and 0.5 s fall in the middle of a step and a frame
    // of timing drift does not flip the result.
    w.advance(0.3);
    EXPECT_FALSE(on("Tub/TapWater"));
    EXPECT_TRUE(on("Tub/TapWater2"));
    w.advance(0.2);
    EXPECT_TRUE(on("Tub/TapWater"));
    EXPECT_FALSE(on("Tub/TapWater2"));

    room->TubTapClicked();
    EXPECT_FALSE(room->WaterFlow);
    EXPECT_FALSE(on("Tub/TapWater"));
    EXPECT_FALSE(on("Tub/TapWater2"));
    EXPECT_FALSE(active("Tub/Partical"));
    EXPECT_FALSE(w.comp<host::AudioSource>("Canvas/Tub/TapWater2").isPlaying());
    // A flow routine that outlived the tap would switch a frame back on within this second.
    w.advance(1);
    EXPECT_FALSE(on("Tub/TapWater"));
    EXPECT_FALSE(on("Tub/TapWater2"));
}

// Off and on again within 0.4 s: one routine alternates the frames, so in
// each 0.2 s step exactly one frame shows.
TEST_F(Washroom, BathTapOffAndOnQuicklyLeavesOneFlowRoutine) {
    room->TubTapClicked();
    // Shorter than one 0.2 s step, so the first routine is still waiting when the tap goes off and
    // on.
    w.advance(0.1);
    room->TubTapClicked();
    room->TubTapClicked();
    for (int i = 0; i < 6; ++i) {
        w.advance(0.2);
        // Fails when both frames show as well as when neither does, which two routines out of
        // phase would cause.
        EXPECT_NE(on("Tub/TapWater"), on("Tub/TapWater2")) << "step " << i;
    }
}

// Curtain and tap both switch the effect, and their order matters: closing hides it and opening
// shows it only with the tap on, yet turning the tap on shows it even behind a closed curtain.
TEST_F(Washroom, CurtainShowsTheEffectOnlyWhileTheTapRuns) {
    room->CurtainClicked();  // closed, tap off
    EXPECT_TRUE(on("Tub/CurtainClose"));
    EXPECT_FALSE(on("Tub/CurtainOpen"));
    room->CurtainClicked();  // open, tap off
    EXPECT_FALSE(active("Tub/Partical"));
    room->CurtainClicked();  // closed
    room->TubTapClicked();   // the tap turned on behind the curtain shows the effect
    EXPECT_TRUE(active("Tub/Partical"));
    room->CurtainClicked();  // open, tap on
    EXPECT_TRUE(active("Tub/Partical"));
    room->CurtainClicked();  // closed hides it
    EXPECT_FALSE(active("Tub/Partical"));
}

// ------------------------------------------------------------------ basins ---

TEST_F(Washroom, BasinFillsInTwoSecondsAndDrainsToJustBelowEmpty) {
    for (int tap : {1, 2}) {
        SCOPED_TRACE(tap);
        std::string basin = "Basin" + std::to_string(tap);
        room->BasinTapClicked(tap);
        EXPECT_TRUE(on(basin + "/TapWater"));
        EXPECT_TRUE(w.comp<host::AudioSource>("Canvas/" + basin + "/TapWater").isPlaying());
        w.advance(1.1);
        // A full basin takes two seconds, so 1.1 s gives about 0.55. The tolerance accepts 0.39 to
        // 0.61, whether the water rises smoothly or in steps.
        EXPECT_NEAR(alpha(basin + "/Water"), 0.5f, 0.11f);
        w.advance(1.1);
        EXPECT_NEAR(alpha(basin + "/Water"), 1.0f, 0.001f);
        room->BasinTapClicked(tap);
        EXPECT_FALSE(on(basin + "/TapWater"));
        EXPECT_FALSE(w.comp<host::AudioSource>("Canvas/" + basin + "/TapWater").isPlaying());
        w.advance(2.5);
        // The drain ends one notch under zero and is not clamped, so code that tests for an empty
        // basin must not compare with exactly 0.
        EXPECT_NEAR(alpha(basin + "/Water"), -0.1f, 0.001f);
    }
}

TEST_F(Washroom, BasinTappedTwiceQuicklyRisesThenFallsBackToEmpty) {
    room->BasinTapClicked(1);
    // About a third full by now: the second tap has to turn a fill that is still running into a
    // drain.
    w.advance(0.7);
    float risen = alpha("Basin1/Water");
    EXPECT_GT(risen, 0.2f);
    room->BasinTapClicked(1);
    w.advance(2);
    EXPECT_LE(alpha("Basin1/Water"), 0.0f);
    EXPECT_FLOAT_EQ(alpha("Basin2/Water"), 0.0f);
}

TEST_F(Washroom, BasinAndToyHandlersIgnoreOtherArguments) {
    // Basins are numbered 1 and 2 and toys 1 to 3, so these arguments lie just outside both ends.
    for (int arg : {0, 3, -1}) room->BasinTapClicked(arg);
    for (int arg : {0, 4}) room->ToysClicked(arg);
    w.advance(1);
    EXPECT_FALSE(on("Basin1/TapWater"));
    EXPECT_FALSE(on("Basin2/TapWater"));
    EXPECT_FALSE(room->waterOn || room->water2_On);
    for (const char* toy : {"Frog", "Duck", "Os"}) {
        EXPECT_TRUE(on(toy));
        EXPECT_FALSE(on(std::string(toy) + "1"));
    }
}

// -------------------------------------------------------------------- toys ---

TEST_F(Washroom, EachToyIsSqueezedForOneSecond) {
    // The squeezed picture has the resting picture's name with "1" added, so one name is enough
    // for both.
    struct Toy {
        int arg;
        std::string rest;
    };
    for (const Toy& t : {Toy{1, "Frog"}, Toy{2, "Duck"}, Toy{3, "Os"}}) {
        SCOPED_TRACE(t.rest);
        room->ToysClicked(t.arg);
        EXPECT_FALSE(on(t.rest));
        EXPECT_TRUE(on(t.rest + "1"));
        // 0.9 s and then 1.1 s bracket the one-second squeeze from both sides.
        w.advance(0.9);
        EXPECT_TRUE(on(t.rest + "1"));
        w.advance(0.2);
        EXPECT_TRUE(on(t.rest));
        EXPECT_FALSE(on(t.rest + "1"));
    }
}

// ------------------------------------------------------------------ toilet ---

TEST_F(Washroom, CabinOpensWithItsSeatAreaAndClosesWithout) {
    // The second round shows that closing restores everything the next opening depends on.
    for (int round = 0; round < 2; ++round) {
        room->ToiletDoorClicked();
        EXPECT_FALSE(on("Cabin/DoorL"));
        EXPECT_FALSE(on("Cabin/DoorR"));
        EXPECT_TRUE(on("Cabin/OpenL"));
        EXPECT_TRUE(on("Cabin/OpenR"));
        EXPECT_TRUE(active("Cabin/Seat"));
        room->ToiletDoorClicked();
        EXPECT_TRUE(on("Cabin/DoorL"));
        EXPECT_FALSE(on("Cabin/OpenR"));
        EXPECT_FALSE(active("Cabin/Seat"));
    }
}

TEST_F(Washroom, FlushShowsThePressedLeverAndWaterForOneSecond) {
    room->Flush();
    EXPECT_TRUE(on("Cabin/LeverOn"));
    EXPECT_FALSE(on("Cabin/LeverOff"));
    EXPECT_TRUE(on("Cabin/Water"));
    w.advance(1.05);
    EXPECT_FALSE(on("Cabin/LeverOn"));
    EXPECT_TRUE(on("Cabin/LeverOff"));
    EXPECT_FALSE(on("Cabin/Water"));
}

TEST_F(Washroom, FiveSheetsOfPaperAndFiveTissuesAtMost) {
    auto& tissues = w.comp<game::TissueController>("Canvas/Tissues");
    // One click more than the limit: the sixth must add no child and must not raise the counters
    // either.
    for (int i = 0; i < 6; ++i) {
        room->ToiletRollerClicked();
        tissues.TissueBoxClicked();
    }
    EXPECT_EQ(w.at("Canvas/Cabin/Roll").childCount(), 5);
    EXPECT_EQ(room->Count, 5);
    EXPECT_EQ(w.at("Canvas/Tissues").childCount(), 5);
    EXPECT_EQ(tissues.count, 5);
    EXPECT_FLOAT_EQ(w.at("Canvas/Tissues").child(4)->localPosition.y, -30);
}

TEST_F(Washroom, MainDoorAndTowelToggle) {
    room->MainDoorClicked();
    EXPECT_TRUE(active("DoorOpen"));
    EXPECT_FALSE(active("DoorClosed"));
    room->MainDoorClicked();
    EXPECT_FALSE(active("DoorOpen"));
    EXPECT_TRUE(active("DoorClosed"));

    room->TowelClicked();
    EXPECT_TRUE(active("Towel"));
    EXPECT_FALSE(on("Rail/Stand"));
    EXPECT_TRUE(on("Rail/Empty"));
}

// ------------------------------------------------------- splash and towel ---

TEST_F(Washroom, TenSpongeWipesHideASplashTheEleventhScoresAndItComesBack) {
    host::Object& sponge = w.at("Canvas/Sponge");
    host::Object& cloth = w.at("Canvas/Cloth");
    host::Vec3 away = sponge.position();
    auto& box = w.comp<host::BoxCollider2D>("Canvas/Splash");
    // Makes one separate contact per call. The steps after each move let physics notice the
    // overlap and then its end; without moving away, repeated wipes would be one long contact.
    auto wipe = [&](host::Object& with) {
        with.setPosition(w.at("Canvas/Splash").position());
        w.step(2);
        with.setPosition(away);
        w.step(2);
    };
    wipe(cloth);
    EXPECT_FLOAT_EQ(alpha("Splash"), 1) << "only the sponge wipes";
    for (int i = 0; i < 10; ++i) wipe(sponge);
    // Each wipe takes about a tenth of the alpha. Ten float subtractions from 1 need not land on
    // exactly 0, hence the narrow range just below it.
    EXPECT_LT(alpha("Splash"), 0.0f);
    EXPECT_GT(alpha("Splash"), -0.01f);
    EXPECT_TRUE(box.enabled()) << "invisible but still wipeable";
    wipe(sponge);
    EXPECT_FALSE(box.enabled());
    wipe(sponge);  // nothing while it is away
    EXPECT_LT(alpha("Splash"), 0.0f);
    // The last two wipes already used about 0.1 s of the splash's absence, so this stops just
    // short of five seconds and the next 0.2 s passes it.
    w.advance(4.8);
    EXPECT_FALSE(box.enabled());
    w.advance(0.2);
    EXPECT_TRUE(box.enabled());
    EXPECT_FLOAT_EQ(alpha("Splash"), 1);
}

TEST_F(Washroom, TheTowelDroppedOnTheRailHangsThereAgain) {
    // The towel has to be off the rail first: this makes it active, so that it can touch the rail
    // zone.
    room->TowelClicked();
    host::Object& towel = w.at("Canvas/Towel");
    towel.setPosition(w.at("Canvas/RailZone").position());
    w.step(2);
    EXPECT_FALSE(towel.activeSelf());
    EXPECT_TRUE(on("Rail/Stand"));
    EXPECT_FALSE(on("Rail/Empty"));
    // Without gravity the towel is not pulled down when it is next made active.
    EXPECT_FLOAT_EQ(towel.get<host::Rigidbody2D>()->gravityScale, 0);
}

TEST_F(Washroom, VacuumTakesNoTapWhileItRuns) {
    ASSERT_TRUE(w.tap("Canvas/Vacuum"));
    EXPECT_TRUE(w.comp<host::Animation>("Canvas/Vacuum").isPlaying());
    // The result tells whether the tap was taken, so false means the running animation blocked it.
    EXPECT_FALSE(w.tap("Canvas/Vacuum"));
    w.advance(2.05);
    EXPECT_TRUE(w.tap("Canvas/Vacuum"));
}

TEST_F(Washroom, AHandlerWithAMissingPropLogsAndLeavesTheRest) {
    room->DoorL.reset();
    // The unset reference ends the handler before it reaches the seat area, and the log names the
    // field.
    room->ToiletDoorClicked();
    EXPECT_FALSE(active("Cabin/Seat"));
    EXPECT_TRUE(w.logged("DoorL"));
}

}  // namespace
