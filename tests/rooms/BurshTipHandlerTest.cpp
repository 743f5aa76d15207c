/*
 * Moves a brush tip over pots and pictures and lets physics contacts do the painting. A paint pot
 * renames the tip and resets the paint strength; resting on a picture then raises the strength and
 * the picture's alpha step by step. The strength is static and outlives each test's world, so a
 * test has to set it or dip the brush before relying on it.
 */
#include <gtest/gtest.h>

#include <string>

#include "RoomsWorld.h"
#include "host/ui/Image.h"
#include "rooms/BurshTipHandler.h"

using game::BurshTipHandler;

namespace {

struct Painting : ::testing::Test {
    roomtest::RoomsWorld w;
    host::Object* tip = nullptr;

    void SetUp() override {
        ASSERT_TRUE(w.load("Painting"));
        tip = &w.at("Canvas/Brush/Tip");
    }
    // Puts the brush tip on a canvas point.
    void tipTo(float x, float y) {
        // The tip hangs 100 below the brush's origin, so the brush goes 100 higher: tipTo(200,
        // 100) places it at (200, 200). The steps afterwards let the physics notice the new
        // contact.
        w.at("Canvas/Brush").localPosition = {x, y + 100, 0};
        w.step(2);
    }
    void dipInto(const std::string& pot) {
        host::Object& p = w.at("Canvas/" + pot);
        tipTo(p.localPosition.x, p.localPosition.y);
        // Parks the tip on an empty spot, ending the contact so that the next touch counts as a
        // new one.
        tipTo(-700, 400);
    }
    float alphaOf(const std::string& side) { return w.comp<host::Image>("Canvas/" + side + "/CharacterImgs").color.a; }
};

TEST_F(Painting, DippingIntoAPotNamesTheTipAfterItAndStartsFromNoPaint) {
    struct Dip {
        std::string into, tipName;
    };
    BurshTipHandler::tempcolor = 0.3f;
    // Row order matters: Block is no paint pot, so the tip has to keep the name Blue from the row
    // before it and the strength has to stay at 0.3.
    for (const Dip& d : {Dip{"Orange", "Orange"}, Dip{"Blue", "Blue"}, Dip{"Block", "Blue"}}) {
        SCOPED_TRACE(d.into);
        BurshTipHandler::tempcolor = 0.3f;
        dipInto(d.into);
        EXPECT_EQ(tip->name, d.tipName);
        EXPECT_FLOAT_EQ(BurshTipHandler::tempcolor, d.into == "Block" ? 0.3f : 0.0f);
    }
}

TEST_F(Painting, RubbingPaintsThePictureInAndTheStrengthCarriesToTheNextPicture) {
    dipInto("Orange");
    tipTo(200, 100);  // onto the left picture
    EXPECT_EQ(w.lastSound(), "audio/paint.ogg");
    // Each step adds 0.005, so 100 steps give about 0.5.
    w.advance(2.0);  // 100 physics steps
    EXPECT_NEAR(alphaOf("Left"), 0.5f, 0.02f) << "half-transparent";
    tipTo(-700, 400);
    EXPECT_EQ(w.lastSound(), "") << "leaving the picture stops the painting sound";
    float strength = BurshTipHandler::tempcolor;
    // The strength stands one increment of 0.005 ahead of the alpha last applied to the picture.
    EXPECT_NEAR(strength, alphaOf("Left") + 0.005f, 1e-5f);

    tipTo(600, 100);  // the right picture starts at that strength
    EXPECT_GE(alphaOf("Right"), strength - 1e-5f);
    EXPECT_LT(alphaOf("Right"), strength + 0.02f);
    tipTo(-700, 400);

    dipInto("Blue");  // starts again from no paint
    tipTo(200, 100);
    w.step(3);
    // The left picture was about half painted before, so a nearly clear one shows that the dip
    // restarted it.
    EXPECT_LT(alphaOf("Left"), 0.03f);
    w.advance(4.0);
    EXPECT_GE(alphaOf("Left"), 0.99f) << "opaque after 200 steps";
}

}  // namespace
