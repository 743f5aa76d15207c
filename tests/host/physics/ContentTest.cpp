// The physics components as content names them, and copies of them.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "PhysicsFixture.h"

namespace {

// One test covers three ways for a field to arrive: read from JSON, left at its default, and
// copied from another object. Each is judged by where the bodies stand after two simulated
// seconds.
TEST(Content, ScenesSetPhysicsFieldsByNameAndCopiesGetTheirOwnBodies) {
    phys::PhysicsWorld pw;
    std::string file = pw.w.dataDir.path() + "/drop.scene.json";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // loadSceneFile reads the file. The floor is centred at -0.1 and 0.2 high, which puts its top
    // at y = 0.
    std::ofstream(file) << R"({"objects": [
        {"name": "Floor", "position": [0, -0.1, 0],
         "components": [{"type": "BoxCollider2D", "size": [20, 0.2]}]},
        {"name": "Lift", "position": [5, 0, 0],
         "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic", "velocity": [0, 1]},
                        {"type": "BoxCollider2D", "isTrigger": true, "offset": [0, 0.5]}]},
        {"name": "Cup", "position": [0, 2, 0],
         "components": [{"type": "Rigidbody2D", "mass": 2, "freezeRotation": true},
                        {"type": "BoxCollider2D", "size": [0.5, 0.5]}, {"type": "Recorder"}]}]})";
    std::string error;
    // An ASSERT rather than an EXPECT: after a failed load the lookups below would have no objects
    // to work on.
    ASSERT_TRUE(pw.w.loadSceneFile(file, &error)) << error;

    host::Object* lift = pw.w.engine.find("Lift");
    host::Object* cup = pw.w.engine.find("Cup");
    EXPECT_TRUE(phys::col(lift).isTrigger);
    EXPECT_EQ(phys::rb(cup).mass, 2);
    // The copy is made before the first step, so both cups start at height 2 and fall during the
    // same two seconds. It lands at x = 3, well on the floor, which reaches from -10 to 10.
    host::Object* copy = pw.w.engine.instantiate(*cup, host::Vec3(3, 2, 0));
    pw.w.advance(2);

    // One unit per second for two seconds, from 0 to 2.
    EXPECT_NEAR(lift->position().y, 2, 0.02f);  // kinematic: moves by its velocity, no gravity
    // The y of the bounds is the lower edge. The offset of 0.5 lifts the box by as much as half
    // its default height takes away, so the edge is level with the object: 2 + 0.5 - 0.5 = 2.
    EXPECT_NEAR(phys::col(lift).bounds().y, 2, 0.02f);
    // Half the cup's height of 0.5 above the floor's top at 0.
    EXPECT_NEAR(cup->position().y, 0.25f, 0.02f);
    EXPECT_NEAR(copy->position().y, 0.25f, 0.02f);
    EXPECT_NEAR(copy->position().x, 3, 1e-4);
    EXPECT_TRUE(phys::journal().has("Cup CollisionEnter Floor"));
    EXPECT_TRUE(phys::journal().has("Cup(Clone) CollisionEnter Floor"));
}

// Box2D aborts on numbers it cannot hold; such content is refused at the load,
// naming the object and the field.
TEST(Content, NumbersPhysicsCannotHoldAreRefusedAtTheLoad) {
    struct Case {
        const char* what;
        const char* objects;
        // Only a part of the error text, matched with find below. It holds the path from the root
        // object, with slashes, then the field at fault.
        const char* mention;
    };
    // Some values are too large alone, others only once scales are multiplied in: 1e5 * 1e5 = 1e10
    // for the scaled box, 1000 * 1000 = 1e6 for the child's width, 50 * 1e4 = 5e5 for the offset.
    // In the last case 1e20 * 1e20 = 1e40 does not even fit a float, and the error names C, the
    // object with the collider, not the parents that carry the scales.
    const Case cases[] = {
        {"a huge collider offset", R"({"name": "Box", "components": [{"type": "BoxCollider2D", "offset": [1e30, 0]}]})",
         "Box: BoxCollider2D.offset"},
        {"a huge collider size", R"({"name": "Box", "components": [{"type": "BoxCollider2D", "size": [3e37, 3e37]}]})",
         "Box: BoxCollider2D.size"},
        {"a huge body velocity",
         R"({"name": "Box", "components": [{"type": "Rigidbody2D", "velocity": [0, 1e35]}, {"type": "BoxCollider2D"}]})",
         "Box: Rigidbody2D.velocity"},
        {"a huge child position under a body",
         R"({"name": "Body", "components": [{"type": "Rigidbody2D"}],
             "children": [{"name": "Part", "position": [0, 1e33, 0], "components": [{"type": "BoxCollider2D"}]}]})",
         "Body/Part: position"},
        {"a box of 1e5 at a scale of 1e5 (each in range, not together)",
         R"({"name": "Box", "scale": 1e5, "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "size": [1e5, 1e5]}]})",
         "Box: BoxCollider2D.size"},
        {"a child collider under a scaled parent",
         R"({"name": "Body", "scale": 1000, "components": [{"type": "Rigidbody2D"}],
             "children": [{"name": "Part", "components": [{"type": "BoxCollider2D", "size": [1000, 1], "offset": [0, 2]}]}]})",
         "Body/Part: BoxCollider2D.size"},
        {"an offset that the scale carries out of range",
         R"({"name": "Box", "scale": 1e4, "components": [{"type": "BoxCollider2D", "offset": [50, 0]}]})",
         "Box: BoxCollider2D.offset"},
        {"negative drag",
         R"({"name": "Box", "components": [{"type": "Rigidbody2D", "drag": -1}, {"type": "BoxCollider2D"}]})",
         "Box: Rigidbody2D.drag: damping is 0 or more"},
        {"negative angular drag",
         R"({"name": "Box", "components": [{"type": "Rigidbody2D", "angularDrag": -0.5}, {"type": "BoxCollider2D"}]})",
         "Box: Rigidbody2D.angularDrag"},
        {"a scale that multiplies past the range",
         R"({"name": "A", "scale": 1e20, "children": [{"name": "B", "scale": 1e20,
             "children": [{"name": "C", "components": [{"type": "BoxCollider2D"}]}]}]})",
         "A/B/C: scale"},
    };
    for (const Case& c : cases) {
        // A new world for each case, so that no refused scene or logged error can affect the next.
        phys::PhysicsWorld pw;
        std::string file = pw.w.dataDir.path() + "/huge.scene.json";
        // The + binds tighter than the <<, so the whole document is joined first and then written
        // in one go.
        std::ofstream(file) << std::string(R"({"objects": [)") + c.objects + "]}";
        std::string error;
        EXPECT_FALSE(pw.w.loadSceneFile(file, &error)) << c.what;
        EXPECT_NE(error.find(c.mention), std::string::npos) << c.what << ": " << error;
        pw.w.step(2);  // nothing reached the physics
    }
}

// What content cannot hold may still come at run time, from an animation or a
// script: the physics keeps its numbers in range, logs once per thing and goes on.
TEST(Content, PosesAndShapesBeyondTheRangeAtRunTimeAreHeldAndLoggedOnce) {
    phys::PhysicsWorld pw;
    auto* grown = pw.box("Grown", {0, 0}, {1, 1}, phys::Body::Dynamic, false);
    auto* flung = pw.box("Flung", {5, 0}, {1, 1}, phys::Body::Dynamic, false);
    auto* lost = pw.box("Lost", {-5, 0}, {1, 1}, phys::Body::Dynamic, false);
    auto* damped = pw.box("Damped", {10, 0}, {1, 1}, phys::Body::Dynamic, false);
    // Bodies and shapes first exist with good values, so the loop below changes running ones.
    pw.steps(2);
    for (int i = 0; i < 3; ++i) {  // driven every frame, as an animation clip does
        grown->localScale = {1e30f, 1e30f, 1};
        // 1e38 still fits a float, so this is a finite number far out of range, unlike the NaN on
        // the next line.
        flung->localPosition = {1e38f, -1e38f, 0};
        lost->localPosition = {std::nanf(""), 0, 0};
        // Written straight to the fields, where the check at the load cannot see them. The two bad
        // values share one message, hence a count of 1 and not 2.
        phys::rb(damped).drag = -3;
        phys::rb(damped).angularDrag = -1;
        pw.steps(2);
    }
    EXPECT_EQ(pw.w.countLogged("physics: Grown: a shape larger than"), 1);
    EXPECT_EQ(pw.w.countLogged("physics: Flung: moved beyond"), 1);
    EXPECT_EQ(pw.w.countLogged("physics: Lost: moved beyond"), 1);
    EXPECT_EQ(pw.w.countLogged("physics: Damped: drag and angularDrag are 0 or more"), 1);
    // The tolerance of 1 leaves room for the little that two steps of gravity add and for the
    // coarse spacing of floats near 1e5.
    EXPECT_NEAR(flung->position().x, 1e5, 1) << "held at the edge";
    EXPECT_NEAR(flung->position().y, -1e5, 1);
    EXPECT_TRUE(std::isfinite(lost->position().x)) << "a NaN keeps the last good pose";
    for (auto* o : {grown, flung, lost, damped})
        EXPECT_TRUE(std::isfinite(o->position().x) && std::isfinite(o->position().y)) << o->name;
}

}  // namespace
