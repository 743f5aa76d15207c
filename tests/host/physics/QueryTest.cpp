// Ray casts, overlap queries and pointer events on colliders.
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "host/core/Camera.h"

using host::Vec2;
using host::Vec3;
using phys::Body;
using phys::journal;
using phys::PhysicsWorld;

namespace {

// Keeps the order of the hits, so comparing with a list of names also checks the sorting. Each hit
// must have an object, as it is dereferenced here.
std::vector<std::string> names(const std::vector<host::RaycastHit2D>& hits) {
    std::vector<std::string> out;
    for (auto& h : hits) out.push_back(h.object()->name);
    return out;
}

// The same for overlap results, which are plain collider pointers.
std::vector<std::string> names(const std::vector<host::Collider2D*>& list) {
    std::vector<std::string> out;
    for (auto* c : list) out.push_back(c->object().name);
    return out;
}

using Names = std::vector<std::string>;

// A cup lies in front of a table; a trigger further right; something behind.
struct RayScene : PhysicsWorld {
    // Members are initialised in the order they are declared, so the room exists before its
    // children and the children become siblings in this order. That order decides which of two
    // overlapping colliders counts as on top.
    host::Object* room = w.create("Room");
    host::Object* table = box("Table", {0, 0}, {4, 2}, Body::None, false, room);
    // Dynamic, but the ray tests never step the world, so it does not fall and stays at the
    // origin.
    host::Object* cup = box("Cup", {0, 0}, {0.5f, 0.5f}, Body::Dynamic, false, room);
    host::Object* far = box("Far", {3, 0}, {1, 1}, Body::None, true, room);
    host::Object* behind = box("Behind", {-3, 0}, {1, 1}, Body::None, false, room);
};

// The ray starts inside both Cup and Table. Both are therefore at distance 0, and only the drawing
// order can rank them; Far comes last because the ray has to travel to it.
TEST(Raycast, FindsCollidersAroundTheOriginFirstTopMostFirstThenByDistance) {
    RayScene s;
    auto hits = host::physics::raycastAll({0, 0}, {1, 0}, 10);
    ASSERT_EQ(names(hits), (Names{"Cup", "Table", "Far"}));
    EXPECT_EQ(hits[0].distance, 0);
    EXPECT_EQ(hits[1].distance, 0);
    // Far is centred at 3 and 1 wide, so the ray enters at its left edge, 3 - 0.5 = 2.5, where the
    // normal points back along the ray. The fraction is the share of the ray's length: 2.5 / 10 =
    // 0.25.
    EXPECT_NEAR(hits[2].distance, 2.5f, 1e-4);
    EXPECT_NEAR(hits[2].point.x, 2.5f, 1e-4);
    EXPECT_NEAR(hits[2].normal.x, -1, 1e-4);
    EXPECT_NEAR(hits[2].fraction, 0.25f, 1e-4);
    EXPECT_EQ(hits[0].rigidbody, &phys::rb(s.cup));

    s.cup->setAsFirstSibling();  // now drawn under the table
    EXPECT_EQ(names(host::physics::raycastAll({0, 0}, {1, 0}, 10)), (Names{"Table", "Cup", "Far"}));
    // The single cast gives the first entry of the full list.
    EXPECT_EQ(host::physics::raycast({0, 0}, {1, 0}, 10).object(), s.table);
}

TEST(Raycast, LengthLayersTriggersAndFreshPositions) {
    RayScene s;
    s.cup->layer = 8;
    struct Case {
        const char* name;
        Vec2 dir;
        float distance;
        // Bit n admits layer n, so 1 << 8 lets only the cup through and ~(1 << 8) everything else.
        int mask;
        host::QueryTriggers triggers;
        Names expected;
    };
    // The short ray ends at 2, before Far begins at 2.5. A zero direction finds just what contains
    // the origin, and the colliders around the origin are found whichever way the ray points, so
    // the backwards ray lists them ahead of Behind.
    const Case cases[] = {
        {"short ray", {1, 0}, 2, host::kAllLayers, host::QueryTriggers::Include, {"Cup", "Table"}},
        {"layer masked out", {1, 0}, 10, ~(1 << 8), host::QueryTriggers::Include, {"Table", "Far"}},
        {"only layer 8", {1, 0}, 10, 1 << 8, host::QueryTriggers::Include, {"Cup"}},
        {"triggers ignored", {1, 0}, 10, host::kAllLayers, host::QueryTriggers::Ignore, {"Cup", "Table"}},
        {"no direction", {0, 0}, 10, host::kAllLayers, host::QueryTriggers::Include, {"Cup", "Table"}},
        {"backwards", {-1, 0}, 10, host::kAllLayers, host::QueryTriggers::Include, {"Cup", "Table", "Behind"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(names(host::physics::raycastAll({0, 0}, c.dir, c.distance, c.mask, c.triggers)), c.expected)
            << c.name;

    // A script moves an object; the next query sees it without waiting for a step.
    s.far->localPosition = {5, 0, 0};
    // Far now begins at 5 - 0.5 = 4.5. No step has run since the move, nor does one run before the
    // query that follows the disabling of the table.
    auto hits = host::physics::raycastAll({0, 0}, {1, 0}, 10);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_NEAR(hits[2].distance, 4.5f, 1e-4);
    s.table->get<host::BoxCollider2D>()->setEnabled(false);
    EXPECT_EQ(names(host::physics::raycastAll({0, 0}, {1, 0}, 10)), (Names{"Cup", "Far"}));
}

// A spans -0.5 to 0.5 in x and B spans -0.1 to 0.9, so they share the part around 0.3. The icon
// spans 1.5 to 2.5, clear of both.
TEST(Overlap, PointsAndAreasWithLayerMasksAndUIColliders) {
    PhysicsWorld pw;
    pw.box("A", {0, 0}, {1, 1}, Body::None, false);
    auto* b = pw.box("B", {0.4f, 0}, {1, 1}, Body::None, true);
    b->layer = 5;
    // A UI icon: 108 canvas units on a canvas that maps 1080 units to 10 world units.
    host::Object* canvas = pw.w.create("Canvas");
    // With this scale 108 canvas units become 108 * 10 / 1080 = 1 world unit, and the icon's local
    // x of 216 becomes 2.
    canvas->localScale = {10.0f / 1080, 10.0f / 1080, 1};
    host::Object* icon = pw.w.create("Icon", canvas);
    icon->hasRect = true;
    icon->rectSize = {108, 108};
    icon->localPosition = {216, 0, 0};
    // The collider's size is in canvas units as well and shrinks with the canvas.
    icon->add<host::BoxCollider2D>()->size = {108, 108};

    // A Rect starts at its lower left corner: 2 - 0.5 = 1.5.
    host::Rect r = icon->get<host::BoxCollider2D>()->bounds();
    EXPECT_NEAR(r.x, 1.5f, 1e-4);
    EXPECT_NEAR(r.w, 1, 1e-4);

    struct Case {
        const char* name;
        // Filled while the table is built, so all queries have run before the first comparison.
        Names got;
        Names expected;
    };
    using host::physics::overlapAreaAll;
    using host::physics::overlapPointAll;
    // The tilted boxes turn about (1.2, 0.9), and positive angles turn counterclockwise. Upright,
    // the box covers x from 1.15 to 1.25, in the gap between B and the icon. At -45 its lower end,
    // 0.7 from the centre, swings to about (0.7, 0.4), inside B; at 45 it swings to about (1.7,
    // 0.4), inside the icon. The thin area has no height at all and still finds A.
    const Case cases[] = {
        {"both, top-most first", names(overlapPointAll({0.3f, 0})), {"B", "A"}},
        {"layer 0 only", names(overlapPointAll({0.3f, 0}, 1 << 0)), {"A"}},
        {"no triggers", names(overlapPointAll({0.3f, 0}, host::kAllLayers, host::QueryTriggers::Ignore)), {"A"}},
        {"only A", names(overlapPointAll({-0.3f, 0})), {"A"}},
        {"inside the icon", names(overlapPointAll({2.45f, 0.45f})), {"Icon"}},
        {"beside the icon", names(overlapPointAll({2.55f, 0})), {}},
        {"area over the icon", names(overlapAreaAll({2.4f, -2}, {3, 2})), {"Icon"}},
        {"area over everything", names(overlapAreaAll({-1, -1}, {3, 1})), {"Icon", "B", "A"}},
        {"area on layer 5", names(overlapAreaAll({-1, -1}, {3, 1}, 1 << 5)), {"B"}},
        {"thin area", names(overlapAreaAll({-0.3f, 0}, {-0.2f, 0})), {"A"}},
        {"upright box between them", names(host::physics::overlapBoxAll({1.2f, 0.9f}, {0.1f, 1.4f})), {}},
        {"box leaning right", names(host::physics::overlapBoxAll({1.2f, 0.9f}, {0.1f, 1.4f}, -45)), {"B"}},
        {"box leaning left", names(host::physics::overlapBoxAll({1.2f, 0.9f}, {0.1f, 1.4f}, 45)), {"Icon"}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.name;
    EXPECT_EQ(host::physics::overlapPoint({0.3f, 0}), b->get<host::BoxCollider2D>());
}

// Pointer on colliders, through a main camera at the origin (1080 pixels = 10 units).
struct PointerScene : PhysicsWorld {
    // Pixel (960, 540) is the world origin and 108 pixels are one unit. Over spans -0.3 to 0.7 in
    // x and Under -1 to 1, so Under is uncovered left of -0.3.
    PointerScene() {
        host::Object* cam = w.create("Main Camera");
        cam->tag = "MainCamera";
        cam->add<host::Camera>();
        cam->localPosition = {0, 0, -10};
        box("Under", {0, 0}, {2, 2}, Body::None, false);
        box("Over", {0.2f, 0}, {1, 1}, Body::None, true);  // later, so drawn on top
    }
};

TEST(Pointer, TopMostColliderGetsDownDragUpAndClick) {
    PointerScene s;
    s.w.press({960, 540});
    s.w.step();
    // A press at a new place while the pointer is down is a move, which arrives as a drag.
    s.w.press({970, 540});
    s.w.step();
    s.w.release();
    s.w.step();
    EXPECT_EQ(journal().lines, (Names{"Over Down", "Over Drag", "Over Up", "Over Click"}));
    // The delta is in pixels, not in world units.
    EXPECT_NEAR(s.w.engine.find("Over")->get<phys::Recorder>()->lastDelta.x, 10, 1e-4);

    struct Case {
        const char* name;
        Vec2 press, release;
        bool overUI;
        Names expected;
    };
    // Pixel 1500 is 5 units to the right, off both boxes: Over still gets its Up, as it took the
    // press, but no Click. Pixel 900 is at about -0.56, where only Under lies. The pointer does
    // not move in that case, yet a drag is expected: holding it for a frame is enough.
    const Case cases[] = {
        {"released elsewhere: no click", {960, 540}, {1500, 540}, false, {"Over Down", "Over Drag", "Over Up"}},
        {"under the uncovered part",
         {900, 540},
         {900, 540},
         false,
         {"Under Down", "Under Drag", "Under Up", "Under Click"}},
        {"the UI took the pointer", {960, 540}, {960, 540}, true, {}},
        {"empty space", {100, 540}, {100, 540}, false, {}},
    };
    // A UI layer that covers the whole screen, asked before the colliders.
    struct Cover : host::PointerLayer {
        host::Object* sheet = nullptr;
        // Claims every point of the screen, whatever the position.
        host::PointerHit hitAt(Vec2, const host::Object*) override { return {sheet, nullptr}; }
    } cover;
    cover.sheet = s.w.create("Sheet");
    for (const Case& c : cases) {
        journal().clear();
        if (c.overUI) s.w.engine.pointer().addLayer(host::PointerLayerOrder::Ui, cover);
        s.w.press(c.press);
        s.w.step();
        s.w.press(c.release);
        s.w.step();
        s.w.release();
        s.w.step();
        // Runs in every round, also when no layer was added. The cover is declared after the scene
        // and so is destroyed before it; it must not stay registered.
        s.w.engine.pointer().removeLayer(cover);
        EXPECT_EQ(journal().lines, c.expected) << c.name;
    }
}

}  // namespace

namespace {

// A watcher hears every press, wherever it lands; a hit query and a tap can
// look past a subtree (what a watcher holds) to what lies behind it.
TEST(Pointer, WatchersHearEveryPressAndTapsPassThroughWhatIsLeftOut) {
    PointerScene s;
    struct Ear : host::Script, host::PointerWatcher {
        std::vector<std::string> heard;
        // Notes the world x in tenths of a unit, rounded to a whole number, so that the events
        // compare as plain strings.
        void note(const char* what, const host::PointerEvent& e) {
            heard.push_back(std::string(what) + " " + std::to_string(int(std::lround(e.worldPosition.x * 10))));
        }
        void pointerPressed(const host::PointerEvent& e) override { note("pressed", e); }
        void pointerDragged(const host::PointerEvent& e) override { note("dragged", e); }
        void pointerReleased(const host::PointerEvent& e) override { note("released", e); }
    };
    host::Object* holder = s.w.create("Hand");
    Ear* ear = holder->add<Ear>();
    host::PointerRouter& router = s.w.engine.pointer();
    // Ear is both a script and a watcher, so the same object serves as both arguments.
    router.watch(*ear, *ear);
    s.w.step();

    for (Vec2 at : {Vec2{960, 540}, Vec2{100, 540}}) {  // on the colliders, on empty space
        ear->heard.clear();
        journal().clear();
        s.w.press(at);
        s.w.step();
        // 54 pixels are half a unit, so the noted number grows by 5.
        s.w.press(at + Vec2{54, 0});
        s.w.step();
        // The release is given no position, so the event carries the place of the last move.
        s.w.release();
        s.w.step();
        // A tenth of a unit is 10.8 pixels: pixel 960 gives 0, and pixel 100 gives -860 / 10.8,
        // rounded to -80.
        int x = int(std::lround((at.x - 960) / 10.8f));
        EXPECT_EQ(ear->heard, (Names{"pressed " + std::to_string(x), "dragged " + std::to_string(x + 5),
                                     "released " + std::to_string(x + 5)}));
    }

    host::Object* over = s.w.engine.find("Over");
    host::Object* under = s.w.engine.find("Under");
    EXPECT_EQ(router.hitAt({960, 540}, host::PointerLayerOrder::Colliders).object, over);
    // With Over left out, the same point finds what lies behind it.
    EXPECT_EQ(router.hitAt({960, 540}, host::PointerLayerOrder::Colliders, over).object, under);
    EXPECT_EQ(router.hitAt({100, 540}, host::PointerLayerOrder::Colliders).object, nullptr);

    journal().clear();
    // No step follows, so the tap sends its moments within the call, and there is no drag because
    // no frame passes while it is down.
    EXPECT_TRUE(router.tapAt({960, 540}, host::PointerLayerOrder::Colliders, over));
    EXPECT_EQ(journal().lines, (Names{"Under Down", "Under Up", "Under Click"}));
    EXPECT_FALSE(router.tapAt({100, 540}, host::PointerLayerOrder::Colliders));

    // The press below lands on a collider, so silence can only come from the watcher being gone.
    router.unwatch(*ear);
    ear->heard.clear();
    s.w.press({960, 540});
    s.w.step();
    s.w.release();
    s.w.step();
    EXPECT_TRUE(ear->heard.empty());
}

}  // namespace
