#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "CharacterWorld.h"
#include "characters/DragAndDropOrlo.h"
#include "characters/PlayerSittingController.h"
#include "host/anim/Animation.h"
#include "host/anim/ParticleSystem.h"
#include "host/audio/AudioSource.h"
#include "host/physics/Collider2D.h"
#include "host/physics/Rigidbody2D.h"
#include "host/ui/Image.h"
#include "host/ui/ScrollRect.h"

using game::DragAndDropOrlo;
using host::Vec3;

namespace {

constexpr float kPx = 10.0f / 1080.0f;  // world units per canvas unit

struct Hand : ::testing::Test {
    chartest::CharacterWorld w{chartest::fixtureContent()};
    DragAndDropOrlo* hand = nullptr;
    host::ScrollRect* strip = nullptr;

    void SetUp() override {
        ASSERT_TRUE(w.load("hand/Hand"));
        hand = &w.comp<DragAndDropOrlo>("Hand");
        strip = &w.comp<host::ScrollRect>("Canvas/Panel/Strip");
    }

    host::Object& item(const std::string& name) { return w.at("Canvas/Items/" + name); }
    host::Object& boy() { return w.at("Canvas/Panel/Strip/Content/Boy"); }
    host::Object* held() const { return hand->draggedObject.get(); }

    // Finger down at a canvas point (or moved there), one frame.
    void fingerAt(float x, float y) {
        w.touchWorld(chartest::CharacterWorld::canvasPoint(x, y));
        w.step();
    }
    // Finger moved in a straight line from where it is to a world point.
    void slideTo(Vec3 from, Vec3 to, int frames = 6) {
        for (int i = 1; i <= frames; ++i) {
            w.touchWorld(from + (to - from) * (float(i) / float(frames)));
            w.step();
        }
    }
    void lift() {
        w.release();
        w.step();
    }
    static bool trigger(const host::Object& o) { return o.get<host::BoxCollider2D>()->isTrigger; }
};

// x and y within `tolerance` of `expected`.
::testing::AssertionResult near(Vec3 seen, Vec3 expected, float tolerance) {
    if (std::fabs(seen.x - expected.x) <= tolerance && std::fabs(seen.y - expected.y) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << seen.x << ", " << seen.y << ") is not near (" << expected.x << ", "
                                         << expected.y << ")";
}

TEST_F(Hand, FixedThingsSceneryAndWhatLiesUnderThemAreNotPickedUp) {
    EXPECT_EQ(DragAndDropOrlo::Instance(), hand);
    const char* untouchable[] = {
        "Canvas/Fixed/Fixed_surface",
        "Canvas/Fixed/Fixed_Chair",
        "Canvas/Fixed/Fixed_CharacterPanel",
        "Canvas/Fixed/Fixed_Bucket",
        "Canvas/Fixed/Fixed_Finish",
        "Canvas/Fixed/Fixed_Face",
        "Canvas/Fixed/Fixed_WaterItems",
        "Canvas/Fixed/Fixed_Bee",
        "Canvas/Fixed/Fixed_Bed",
        "Canvas/Fixed/PlayerPosition",
        "Canvas/Fixed/Wall",                    // a collider without a body is scenery
        "Canvas/Items/Ball",                    // drawn under the shelf, which is the first hit
        "Canvas/Panel/Strip/Content/Boy/Face",  // a character's face does not lift the character
    };
    for (const char* path : untouchable) {
        SCOPED_TRACE(path);
        host::Object& o = w.at(path);
        Vec3 before = o.position();
        w.touch(o);
        w.step(3);
        EXPECT_EQ(held(), nullptr);
        EXPECT_FALSE(hand->draggingItem);
        EXPECT_TRUE(near(o.position(), before, 1e-4f));
        lift();
    }
}

// The finger reaches 0.7 units (75.6 canvas units) past its point, outwards
// (from the picture's centre through the finger): the fire spans x -840..-760.
TEST(HandReach, TheFingerReachesAShortWayOutwards) {
    struct Case {
        float x;
        const char* held;  // none: nothing picked up
    } cases[] = {
        {-740, "Fire"},   // 20 short of it, on the centre's side
        {-690, "Fire"},   // 70 short
        {-670, nullptr},  // 90 short: out of reach
        {-860, nullptr},  // 20 past it: the ray points away from it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        chartest::CharacterWorld w{chartest::fixtureContent()};
        ASSERT_TRUE(w.load("hand/Hand"));
        w.touchWorld(chartest::CharacterWorld::canvasPoint(c.x, 0));
        w.step(3);
        host::Object* held = w.comp<DragAndDropOrlo>("Hand").draggedObject.get();
        EXPECT_EQ(held, c.held ? &w.at(std::string("Canvas/Items/") + c.held) : nullptr);
    }
}

TEST_F(Hand, FingerOnAnItemInFrontOfTheTablePicksTheItem) {
    // (300, -240) lies inside both the table and the cup drawn in front of it.
    fingerAt(300, -240);
    EXPECT_EQ(held(), &item("Cup"));
}

TEST_F(Hand, FingerSlidingFromEmptyFloorOntoTheBlockPicksItUp) {
    host::Object& block = item("Block");
    Vec3 empty = chartest::CharacterWorld::canvasPoint(-100, -250);
    w.touchWorld(empty);
    w.step(3);
    EXPECT_EQ(held(), nullptr);
    slideTo(empty, block.position());
    EXPECT_EQ(held(), &block);
}

TEST_F(Hand, CarriedItemPassesThroughAndDropsSolidWithItsSoundFallingFromRest) {
    host::Object& block = item("Block");
    auto& body = *block.get<host::Rigidbody2D>();
    Vec3 grip = block.position() + Vec3{20 * kPx, 10 * kPx, 0};
    w.touchWorld(grip);
    w.step();
    ASSERT_EQ(held(), &block);
    EXPECT_TRUE(trigger(block));
    EXPECT_EQ(block.parent(), &w.at("Canvas/Items"));
    EXPECT_EQ(block.siblingIndex(), block.parent()->childCount() - 1) << "drawn above every other item";
    EXPECT_FLOAT_EQ(block.position().z, 1);

    // The offset of the grip is kept, and the last fast move gives no throw.
    Vec3 above = chartest::CharacterWorld::canvasPoint(-680, -70);
    slideTo(grip, above, 4);
    EXPECT_TRUE(near(block.position(), above - Vec3{20 * kPx, 10 * kPx, 0}, 1e-3f));
    EXPECT_FLOAT_EQ(body.gravityScale, 1);
    EXPECT_TRUE(trigger(block));

    lift();
    EXPECT_EQ(held(), nullptr);
    EXPECT_FALSE(hand->draggingItem);
    EXPECT_FALSE(trigger(block));
    EXPECT_TRUE(w.comp<host::AudioSource>("DropSound").isPlaying());
    w.step();
    EXPECT_LT(std::fabs(body.velocity.x), 0.01f);
    EXPECT_GT(body.velocity.y, -0.5f) << "starts from rest";

    w.advance(2);
    float floorTop = -460 * kPx, half = 40 * kPx;
    EXPECT_NEAR(block.position().y, floorTop + half, 0.05f) << "rests on the floor";
    EXPECT_NEAR(block.position().x, (-680 - 20) * kPx, 0.05f);
}

TEST_F(Hand, CharacterLeavesThePanelPassesThroughAndGetsItsRoomSizeBack) {
    host::Object& b = boy();
    auto& character = *b.get<game::PlayerSittingController>();
    ASSERT_EQ(character.myLocalScale, Vec3(2, 2, 1));
    host::Object& content = w.at("Canvas/Panel/Strip/Content");
    Vec3 contentAt = content.localPosition;
    float worldWidth = b.lossyScale().x;

    Vec3 start = b.position();
    w.touchWorld(start);
    w.step();
    ASSERT_EQ(held(), &b);
    // Sideways along the strip first: the strip must not scroll under the finger.
    Vec3 along = start + Vec3{300 * kPx, 0, 0};
    slideTo(start, along);
    EXPECT_FALSE(strip->horizontal);
    EXPECT_EQ(content.localPosition, contentAt);
    Vec3 room = chartest::CharacterWorld::canvasPoint(-600, -250);
    slideTo(along, room, 10);

    EXPECT_FALSE(character.inPanel);
    EXPECT_EQ(hand->_tempPlayer.get(), &character);
    auto colliders = b.getAllInChildren<host::BoxCollider2D>(true);
    ASSERT_EQ(colliders.size(), 4u);
    EXPECT_EQ(hand->tempCollider.size(), colliders.size());
    for (auto* c : colliders) EXPECT_TRUE(c->isTrigger) << c->object().name;
    EXPECT_EQ(b.parent(), &w.at("Canvas/Items"));
    EXPECT_FLOAT_EQ(b.lossyScale().x, worldWidth) << "keeps its panel size while carried";

    lift();
    EXPECT_TRUE(strip->horizontal) << "scrolling returns in the first frame without a press";
    for (auto* c : colliders) EXPECT_FALSE(c->isTrigger) << c->object().name;
    EXPECT_EQ(b.localScale, Vec3(2, 2, 1));
    EXPECT_EQ(hand->_tempPlayer.get(), nullptr);
    EXPECT_TRUE(hand->tempCollider.empty());

    w.advance(2);
    float floorTop = -460 * kPx, half = 200 * kPx;  // 200 canvas units tall at scale 2
    EXPECT_NEAR(b.position().y, floorTop + half, 0.05f) << "falls onto the floor";
    EXPECT_FALSE(character.inPanel);
}

TEST_F(Hand, CarryingASeatedCharacterFreesItsSeat) {
    host::Object& seat = w.at("Canvas/Fixed/Fixed_Chair");
    auto& character = *boy().get<game::PlayerSittingController>();
    character.TempChair.reset(&seat);
    seat.get<host::BoxCollider2D>()->setEnabled(false);
    hand->IsSitOnChair = true;

    host::Object& b = boy();
    w.touch(b);
    w.step(3);
    ASSERT_EQ(held(), &b);
    EXPECT_TRUE(seat.get<host::BoxCollider2D>()->enabled());
    EXPECT_EQ(character.TempChair.get(), nullptr);
}

// A script took the character out of the hand while the finger stayed down:
// the finger goes on to the next thing it is over (never the character just
// put back into the strip), whose drop must not touch the character any more.
TEST_F(Hand, AfterTheCharacterIsTakenOutOfTheHandTheNextTouchPicksUpTheNextThing) {
    host::Object& b = boy();
    host::Object& block = item("Block");
    Vec3 start = b.position();
    w.touchWorld(start);
    w.step();
    Vec3 room = chartest::CharacterWorld::canvasPoint(-100, -250);
    slideTo(start, room, 10);
    ASSERT_EQ(held(), &b);
    // As the panel does: out of the hand and back into the strip.
    hand->draggedObject.reset();
    b.setParent(&w.at("Canvas/Panel/Strip/Content"), true);
    b.localPosition = {-400, 0, 0};
    Vec3 boyScale = b.localScale;

    w.step();
    EXPECT_EQ(held(), nullptr) << "not the character again";
    slideTo(room, block.position(), 4);
    ASSERT_EQ(held(), &block) << "the finger picks up the next thing it is over";
    lift();
    EXPECT_EQ(block.localScale, Vec3(1, 1, 1)) << "not the character's room size";
    EXPECT_EQ(b.localScale, boyScale);
    for (auto* c : b.getAllInChildren<host::BoxCollider2D>(true)) EXPECT_TRUE(c->isTrigger) << c->object().name;
    EXPECT_FALSE(trigger(block));
}

TEST_F(Hand, TowelLeavesItsHookAndHangsThereAgainWhenDropped) {
    host::Object& hook = w.at("Canvas/Hook");
    host::Object& towel = w.at("Canvas/Hook/Towel");
    auto image = [](host::Object& o) { return o.get<host::Image>()->enabled(); };
    Vec3 start = towel.position();
    w.touchWorld(start);
    w.step();
    ASSERT_EQ(held(), &towel);
    EXPECT_EQ(hand->temp.get(), &hook);
    EXPECT_FALSE(image(hook));
    EXPECT_TRUE(image(w.at("Canvas/Hook/Bare")));
    EXPECT_TRUE(image(towel));

    slideTo(start, chartest::CharacterWorld::canvasPoint(0, -300));
    lift();
    EXPECT_EQ(held(), nullptr);
    EXPECT_EQ(towel.parent(), &hook);
    EXPECT_EQ(towel.localPosition, Vec3(0, 30, 0));
    EXPECT_TRUE(image(hook));
    EXPECT_FALSE(image(w.at("Canvas/Hook/Bare")));
    EXPECT_FALSE(image(towel));
    EXPECT_TRUE(w.comp<host::AudioSource>("DropSound").isPlaying());

    w.advance(1.5);
    EXPECT_EQ(towel.parent(), &hook);
    EXPECT_TRUE(near(towel.localPosition, Vec3(0, 30, 0), 1e-3f)) << "hangs without falling";
}

// Each tool's effect while carried, and what the drop undoes.
TEST_F(Hand, ToolsSwitchTheirEffectOnWhileCarriedAndOffWhenDropped) {
    using Check = std::function<void(host::Object&)>;
    auto anim = [](host::Object& o) { return o.get<host::Animation>()->isPlaying(); };
    auto particles = [](host::Object& o) { return o.child(0)->get<host::ParticleSystem>()->isPlaying(); };
    auto sound = [](host::Object& o) { return o.get<host::AudioSource>()->isPlaying(); };
    // Brush and dryer keep their sound going in every carried frame.
    Check humsWhileCarried = [&](host::Object& o) {
        EXPECT_TRUE(sound(o));
        o.get<host::AudioSource>()->stop();
        w.step();
        EXPECT_TRUE(sound(o));
    };
    struct Tool {
        const char* name;
        Check carried, dropped;
    };
    const Tool tools[] = {
        {"Fire",
         [&](host::Object& o) {
             EXPECT_TRUE(anim(o));
             EXPECT_NEAR(o.child(0)->rotationZ(), -20, 1e-3);
         },
         [&](host::Object& o) {
             EXPECT_FALSE(anim(o));
             EXPECT_NEAR(o.child(0)->rotationZ(), 8.514, 1e-3);
             EXPECT_EQ(o.child(1)->localScale, Vec3(0, 0, 0));
         }},
        {"Spray", [&](host::Object& o) { EXPECT_TRUE(anim(o)); }, [&](host::Object& o) { EXPECT_FALSE(anim(o)); }},
        {"Dryer", [&](host::Object& o) { EXPECT_TRUE(particles(o)); },
         [&](host::Object& o) { EXPECT_FALSE(particles(o)); }},
        {"Garoo", [&](host::Object& o) { EXPECT_TRUE(particles(o)); },
         [&](host::Object& o) { EXPECT_FALSE(particles(o)); }},
        {"WaterCannon", [&](host::Object& o) { EXPECT_NEAR(o.localRotationZ, 30, 1e-3); },
         [&](host::Object& o) { EXPECT_NEAR(o.localRotationZ, 0, 1e-3); }},
        {"Net", [&](host::Object& o) { EXPECT_NEAR(o.localRotationZ, 0, 1e-3); },
         [&](host::Object& o) { EXPECT_NEAR(o.localRotationZ, -60, 1e-3); }},
        {"ToothBursh", humsWhileCarried, [&](host::Object& o) { EXPECT_FALSE(sound(o)); }},
        {"Hair Dryer", humsWhileCarried, [&](host::Object& o) { EXPECT_FALSE(sound(o)); }},
    };
    for (const Tool& tool : tools) {
        SCOPED_TRACE(tool.name);
        host::Object& o = item(tool.name);
        Vec3 start = o.position();
        w.touchWorld(start);
        w.step();
        ASSERT_EQ(held(), &o);
        slideTo(start, start + Vec3{0, -30 * kPx, 0}, 2);
        tool.carried(o);
        lift();
        ASSERT_EQ(held(), nullptr);
        tool.dropped(o);
    }
}

// A finger that leaves the picture (a mouse out of the window) does not take
// the block with it: carried and let go, all of it stays inside the picture.
TEST_F(Hand, WhatIsCarriedStaysInsideThePicture) {
    host::Object& block = item("Block");
    Vec3 start = block.position();
    w.touchWorld(start);
    w.step();
    ASSERT_EQ(held(), &block);
    Vec3 outside = chartest::CharacterWorld::canvasPoint(1400, 700);
    slideTo(start, outside, 8);
    host::Rect r = block.worldRect();
    EXPECT_NEAR(r.x + r.w, 960 * kPx, 0.01f) << "at the right edge";
    EXPECT_NEAR(r.y + r.h, 540 * kPx, 0.01f) << "at the top edge";
    lift();
    r = block.worldRect();
    EXPECT_LE(r.x + r.w, 960 * kPx + 0.001f);
    EXPECT_LE(r.y + r.h, 540 * kPx + 0.001f);
}

// Only what is drawn is picked up: a strip figure scrolled out of the strip's
// window catches no press. Tapped where it is drawn, without carrying, it stays
// in its strip as it was.
TEST_F(Hand, StripFiguresOutsideTheWindowOrOnlyTappedStayInTheStrip) {
    host::Object& b = boy();
    host::Object& content = w.at("Canvas/Panel/Strip/Content");
    content.localPosition.x = 1000;  // the boy now lies right of the 1400-wide window, inside the picture
    w.touchWorld(b.position());
    w.step();
    EXPECT_EQ(held(), nullptr);
    lift();

    content.localPosition.x = 0;
    Vec3 local = b.localPosition;
    w.touchWorld(b.position());
    w.step();
    ASSERT_EQ(held(), &b);
    lift();
    EXPECT_EQ(held(), nullptr);
    EXPECT_EQ(b.parent(), &content);
    EXPECT_EQ(b.localPosition, local);
    EXPECT_TRUE(trigger(b));
    EXPECT_TRUE(b.get<game::PlayerSittingController>()->inPanel);
}

}  // namespace
