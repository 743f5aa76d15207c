// The physics components as content names them, and copies of them.
#include <gtest/gtest.h>

#include <fstream>

#include "PhysicsFixture.h"

namespace {

// Two simulated seconds decide where the bodies end up. The floor's top is at -0.1 + 0.2 / 2 = 0,
// so a cup half a unit tall comes to rest with its centre at 0.25. The lift climbs 1 unit a
// second, from 0 to 2.
TEST(Content, ScenesSetPhysicsFieldsByNameAndCopiesGetTheirOwnBodies) {
    // Made before the load, because its constructor registers the component types that the scene
    // names.
    phys::PhysicsWorld pw;
    std::string file = pw.w.dataDir.path() + "/drop.scene.json";
    // The unnamed stream is destroyed at the end of this statement, which writes the file out
    // before the load reads it.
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
    ASSERT_TRUE(pw.w.loadSceneFile(file, &error)) << error;

    host::Object* lift = pw.w.engine.find("Lift");
    host::Object* cup = pw.w.engine.find("Cup");
    EXPECT_TRUE(phys::col(lift).isTrigger);
    EXPECT_EQ(phys::rb(cup).mass, 2);
    // Cloned before time runs, so both cups fall from y 2 and the copy needs a body of its own to
    // land. It starts 3 units to the side, where the two half-unit boxes cannot touch.
    host::Object* copy = pw.w.engine.instantiate(*cup, host::Vec3(3, 2, 0));
    pw.w.advance(2);

    EXPECT_NEAR(lift->position().y, 2, 0.02f);  // kinematic: moves by its velocity, no gravity
    // The offset puts the box's centre at 2.5; the bounds report its lower edge as y, which is 2.
    EXPECT_NEAR(phys::col(lift).bounds().y, 2, 0.02f);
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
        const char* mention;
    };
    // Each single number here still fits a float, whose largest value is about 3.4e38, so reading
    // it is not enough to catch it. In the last case the scales multiply down the tree: 1e20 *
    // 1e20 = 1e40 is past any float, and the error names C, the object with the collider.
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
        {"a scale that multiplies past the range",
         R"({"name": "A", "scale": 1e20, "children": [{"name": "B", "scale": 1e20,
             "children": [{"name": "C", "components": [{"type": "BoxCollider2D"}]}]}]})",
         "A/B/C: scale"},
    };
    for (const Case& c : cases) {
        phys::PhysicsWorld pw;
        std::string file = pw.w.dataDir.path() + "/huge.scene.json";
        std::ofstream(file) << std::string(R"({"objects": [)") + c.objects + "]}";
        std::string error;
        EXPECT_FALSE(pw.w.loadSceneFile(file, &error)) << c.what;
        EXPECT_NE(error.find(c.mention), std::string::npos) << c.what << ": " << error;
        pw.w.step(2);  // nothing reached the physics
    }
}

}  // namespace
