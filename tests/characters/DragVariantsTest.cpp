#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CharacterWorld.h"
#include "characters/Collision.h"
#include "characters/Drag.h"
#include "characters/Drag_Item.h"
#include "characters/Draging.h"
#include "host/core/Camera.h"
#include "host/physics/Collider2D.h"
#include "host/physics/Rigidbody.h"
#include "host/physics/Rigidbody2D.h"
#include "host/ui/SpriteRenderer.h"

namespace {

// A world with a main camera at the origin (orthographic size 5) and no scene
// file: the drag scripts' objects are made in code, in world units.
struct DragWorld : chartest::CharacterWorld {
    DragWorld() {
        host::Object* cam = create("Main Camera");
        cam->tag = "MainCamera";
        cam->localPosition = {0, 0, -10};
        cam->add<host::Camera>();
    }
    host::Object* prop(const char* name, host::Vec3 at, host::Vec2 size = {1, 1}) {
        host::Object* o = create(name);
        o->localPosition = at;
        o->add<host::BoxCollider2D>()->size = size;
        return o;
    }
    void fingerAt(host::Vec3 world) { press(screenOf(world)); }
};

// Drag follows the finger on both axes from where it was pressed, hides the
// cursor while held, and tells its subscribers of the press, each move and the
// release.
TEST(Drag, FollowsTheFingerFromThePressAndHidesTheCursorWhileHeld) {
    DragWorld w;
    host::Object* kite = w.prop("Kite", {1, -1, 0});
    auto* drag = kite->add<game::Drag>();
    std::string heard;
    drag->ActionDownEvent.addListener([&] { heard += "d"; });
    drag->ActionMoveEvent.addListener([&] { heard += "m"; });
    drag->ActionUpEvent.addListener([&] { heard += "u"; });
    w.step();

    w.fingerAt({1.3f, -0.8f, 0});
    w.step();
    EXPECT_FALSE(w.engine.input.cursorVisible);
    w.fingerAt({-3.3f, 2.2f, 0});
    w.step();
    EXPECT_NEAR(kite->position().x, -3.6f, 0.02f);
    EXPECT_NEAR(kite->position().y, 2.0f, 0.02f);
    w.release();
    w.step();
    EXPECT_TRUE(w.engine.input.cursorVisible);
    ASSERT_GE(heard.size(), 3u);
    EXPECT_EQ(heard.front(), 'd');
    EXPECT_EQ(heard.back(), 'u');
    EXPECT_NE(heard.find('m'), std::string::npos);
}

// Drag1 follows the finger sideways only, however far, at the height of the
// press (its screenPoint.y), whatever height the finger moves at.
TEST(Drag1, FollowsSidewaysOnlyWithoutABound) {
    DragWorld w;
    host::Object* bead = w.prop("Bead", {-2, 1, 0});
    auto* drag = bead->add<game::Drag1>();
    drag->screenPoint = {0, w.screenOf({0, 1, 0}).y, 0};
    w.step();
    EXPECT_FALSE(w.engine.input.multiTouchEnabled);

    w.fingerAt({-1.8f, 1.2f, 0});  // 0.2 right of the bead's centre
    w.step();
    struct Case {
        host::Vec3 finger;
        float x;  // where the bead's centre follows (the press offset kept)
    };
    const std::vector<Case> cases = {
        {{0.0f, 1.2f, 0}, -0.2f}, {{3.0f, -4.0f, 0}, 2.8f}, {{8.8f, 4.9f, 0}, 8.6f}, {{-8.8f, 0.0f, 0}, -9.0f}};
    for (const Case& c : cases) {
        w.fingerAt(c.finger);
        w.step();
        EXPECT_NEAR(bead->position().x, c.x, 0.02f) << "finger x " << c.finger.x;
        EXPECT_NEAR(bead->position().y, 1.0f, 0.02f) << "finger y " << c.finger.y;
    }
    w.release();
    w.step();
    EXPECT_NEAR(bead->position().x, -9.0f, 0.02f);
}

// A tap on Drag2 moves the stamp to the tap and leaves one mark per tap, but
// only strictly inside "rct1"; dragging the finger afterwards moves nothing.
TEST(Drag2, LeavesAMarkPerTapInsideItsAreaOnly) {
    DragWorld w;
    host::Object* area = w.create("rct1");
    area->rectSize = {400, 200};  // 4 x 2 world units, centred on the origin
    area->localScale = {0.01f, 0.01f, 1};
    host::Object* stamp = w.prop("Stamp", {0, 0, 0}, {20, 20});
    host::Object* ink = w.create("Ink", stamp);
    auto* drag = stamp->add<game::Drag2>();
    drag->mask.reset(ink);
    w.step();
    host::Rect r = area->worldRect();
    ASSERT_NEAR(r.w, 4, 0.01f);
    ASSERT_NEAR(r.h, 2, 0.01f);

    struct Case {
        host::Vec3 tap;
        bool marks;
    };
    const std::vector<Case> cases = {{{0, 0, 0}, true},     {{1.9f, 0.9f, 0}, true}, {{-1.9f, -0.9f, 0}, true},
                                     {{2.5f, 0, 0}, false}, {{0, 1.5f, 0}, false},   {{-3, -3, 0}, false}};
    int marks = 0;
    for (const Case& c : cases) {
        w.fingerAt(c.tap);
        w.step();
        EXPECT_NEAR(stamp->position().x, c.tap.x, 0.02f);
        EXPECT_NEAR(stamp->position().y, c.tap.y, 0.02f);
        if (c.marks) ++marks;
        w.step();
        EXPECT_EQ(area->childCount(), marks) << "tap at " << c.tap.x << "," << c.tap.y;
        w.fingerAt({c.tap.x + 0.5f, c.tap.y, 0});  // a drag does not carry the stamp
        w.step();
        EXPECT_NEAR(stamp->position().x, c.tap.x, 0.02f);
        w.release();
        w.step();
    }
    // Each mark stays where it was stamped.
    EXPECT_NEAR(area->child(1)->position().x, 1.9f, 0.02f);
    EXPECT_FALSE(game::Drag2::inside({0, 0, 4, 2}, 4, 1));  // on the edge is outside
    EXPECT_FALSE(game::Drag2::inside({0, 0, 4, 2}, 2, 0));
}

// Draging is carried moveAway above the finger with its held face and its
// raised drawing order, and goes back home, idle, when the finger lifts.
TEST(Draging, SnapsBackHomeWithItsIdleFace) {
    DragWorld w;
    host::Object* teddy = w.prop("Teddy", {1, -1, 0}, {2, 2});
    auto* sprite = teddy->add<host::SpriteRenderer>();
    sprite->order = 3;
    host::Object* off = w.create("ClickOff");
    host::Object* on = w.create("ClickOn");
    on->setActive(false);
    auto* d = teddy->add<game::Draging>();
    d->moveAway = 0.5f;
    d->clickOff.reset(off);
    d->clickOn.reset(on);
    d->changeSorting = true;
    d->sortingLayer = 20;
    d->spriteToChange = {w.assets.get<host::Sprite>("art/toys/teddy_idle.png"),
                         w.assets.get<host::Sprite>("art/toys/teddy_held.png")};
    w.step();

    w.fingerAt({1.2f, -1.3f, 0});
    w.step();
    EXPECT_TRUE(d->check);
    EXPECT_EQ(sprite->order, 20);
    EXPECT_EQ(sprite->sprite->path, "art/toys/teddy_held.png");
    EXPECT_FALSE(off->activeSelf());
    EXPECT_TRUE(on->activeSelf());
    for (host::Vec3 to : {host::Vec3{3, 2, 0}, host::Vec3{-6, 4, 0}}) {
        w.fingerAt(to);
        w.step();
        EXPECT_NEAR(teddy->position().x, to.x - 0.2f, 0.02f);
        EXPECT_NEAR(teddy->position().y, to.y + 0.3f + 0.5f, 0.02f);  // the press offset plus the lift
    }
    w.release();
    w.step();
    EXPECT_FALSE(d->check);
    EXPECT_NEAR(teddy->position().x, 1, 0.001f);
    EXPECT_NEAR(teddy->position().y, -1, 0.001f);
    EXPECT_EQ(sprite->order, 3);
    EXPECT_EQ(sprite->sprite->path, "art/toys/teddy_idle.png");
    EXPECT_TRUE(off->activeSelf());
    EXPECT_FALSE(on->activeSelf());
    // A press elsewhere does not take it.
    w.fingerAt({-5, -4, 0});
    w.step();
    EXPECT_FALSE(d->check);
    w.release();
    w.step();
}

// Swipe directions: the first set flag of down, up, left, right is tested
// alone, on a 1920 x 1080 screen (a quarter: 270 high, 480 wide).
TEST(Drag_Item, SwipeTests) {
    using S = game::Drag_Item::Swipe;
    struct Case {
        const char* what;
        host::Vec2 delta;
        bool down, up, left, right;
        S expected;
    };
    const std::vector<Case> cases = {
        {"up, a little", {5, 20}, false, true, false, false, S::Up},
        {"up, sideways mostly", {40, 20}, false, true, false, false, S::None},
        {"up, a long way", {0, 300}, false, true, false, false, S::None},
        {"down, short", {0, -200}, true, false, false, false, S::None},
        {"down, past a quarter", {10, -300}, true, false, false, false, S::Down},
        {"down wins over up", {0, 20}, true, true, false, false, S::None},
        {"left", {-60, 10}, false, false, true, false, S::Left},
        {"left, moving right", {60, 10}, false, false, true, false, S::None},
        {"right", {60, 50}, false, false, false, true, S::Right},
        {"right, moving left", {-60, 0}, false, false, false, true, S::None},
        {"no direction set", {0, 100}, false, false, false, false, S::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(game::Drag_Item::swipe(c.delta, {1920, 1080}, c.down, c.up, c.left, c.right), c.expected) << c.what;
}

// Collision switches off the gravity of whatever lands on it; leaving
// changes nothing.
TEST(Collision, StopsWhatLandsOnIt) {
    DragWorld w;
    host::Object* board = w.prop("Board", {0, -1, 0}, {4, 0.4f});
    board->add<game::Collision>();
    host::Object* toy = w.prop("Toy", {0, 1, 0}, {0.5f, 0.5f});
    auto* body = toy->add<host::Rigidbody2D>();
    w.advance(1);
    EXPECT_EQ(body->gravityScale, 0);
    toy->localPosition = {5, 3, 0};
    w.advance(0.5);
    EXPECT_EQ(body->gravityScale, 0);
    EXPECT_NEAR(toy->position().y, 3, 0.01f);
}

}  // namespace
