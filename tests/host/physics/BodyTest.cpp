// Bodies: the teleport rule, mass, a carried item that is let go, 3D bodies.
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

using host::Vec2;
using host::Vec3;
using phys::Body;
using phys::journal;
using phys::PhysicsWorld;

namespace {

constexpr float g = 9.81f;
constexpr float dt = 0.02f;

enum class Then { Nothing, SetVelocity, WriteVelocityField };
struct TeleportCase {
    const char* name;
    Body body;
    Then then;
    Vec2 velocityAfterOneStep;
};

void PrintTo(const TeleportCase& c, std::ostream* os) { *os << c.name; }

class Teleport : public ::testing::TestWithParam<TeleportCase> {};

// A script moves a moving body's object: the body goes there and, when it is
// dynamic, starts from rest unless the script gave it a velocity.
TEST_P(Teleport, MovingTheObjectPlacesTheBodyAndDecidesItsVelocity) {
    const TeleportCase& tc = GetParam();
    PhysicsWorld pw;
    auto* o = pw.box("Item", {0, 0}, {0.5f, 0.5f}, tc.body, false);
    if (tc.body == Body::Kinematic) phys::rb(o).setVelocity({1, 0});
    pw.steps(25);
    ASSERT_GT(phys::rb(o).velocity.length(), 0.9f);

    o->setPosition({0, 10, 0});
    if (tc.then == Then::SetVelocity) phys::rb(o).setVelocity({1, 0});
    if (tc.then == Then::WriteVelocityField) phys::rb(o).velocity = {1, 0};
    pw.steps(1);

    Vec2 v = phys::rb(o).velocity;
    EXPECT_NEAR(v.x, tc.velocityAfterOneStep.x, 1e-4);
    EXPECT_NEAR(v.y, tc.velocityAfterOneStep.y, 1e-4);
    EXPECT_NEAR(o->position().x, v.x * dt, 1e-4);
    EXPECT_NEAR(o->position().y, 10 + v.y * dt, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Rule, Teleport,
    ::testing::Values(TeleportCase{"DynamicStartsFromRest", Body::Dynamic, Then::Nothing, {0, -g* dt}},
                      TeleportCase{"DynamicKeepsAScriptVelocity", Body::Dynamic, Then::SetVelocity, {1, -g* dt}},
                      TeleportCase{
                          "DynamicKeepsAWrittenVelocity", Body::Dynamic, Then::WriteVelocityField, {1, -g* dt}},
                      TeleportCase{"KinematicKeepsItsVelocity", Body::Kinematic, Then::Nothing, {1, 0}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Bodies, MassIsTheFieldNotTheColliderArea) {
    PhysicsWorld pw;
    auto* o = pw.box("Crate", {0, 0}, {0.5f, 0.5f}, Body::Dynamic, false);
    phys::rb(o).gravityScale = 0;
    phys::rb(o).mass = 2;
    pw.steps(1);
    phys::rb(o).addForce({4, 0});
    pw.steps(1);
    EXPECT_NEAR(phys::rb(o).velocity.x, 4 / 2.0f * dt, 1e-5);
    phys::rb(o).addForce({1, 0}, host::ForceMode2D::Impulse);
    EXPECT_NEAR(phys::rb(o).velocity.x, 0.04f + 0.5f, 1e-5);
}

// The hand carries an item: each frame it sets the item's position.
class Hand : public host::Script {
public:
    host::Ref<host::Object> item;
    bool holding = true;
    void onUpdate() override {
        if (!holding || !item) return;
        Vec3 p = item->position();
        item->setPosition({p.x + 0.01f, 3, 0});
    }
};

TEST(Bodies, ADroppedItemFallsFromRestAndLandsOnTheFloor) {
    PhysicsWorld pw;
    pw.w.registerClass<Hand>("Hand");
    pw.box("Floor", {0, -0.1f}, {20, 0.2f}, Body::None, false);
    auto* item = pw.box("Item", {0, 3}, {0.5f, 0.5f}, Body::Dynamic, true);
    auto* hand = pw.w.create("Hand")->add<Hand>();
    hand->item = item;
    pw.w.advance(1);
    EXPECT_NEAR(item->position().y, 3, 0.01f);

    hand->holding = false;
    phys::col(item).isTrigger = false;
    pw.steps(10);
    // From rest (one step of gravity at most): ~0.25 fallen, not the ~2 m of a
    // body that kept the speed gained during the carry.
    float fallen = 3 - item->position().y;
    EXPECT_GT(fallen, 0.2f);
    EXPECT_LT(fallen, 0.3f);

    pw.w.advance(2);
    EXPECT_NEAR(item->position().y, 0.25f, 0.02f);
    EXPECT_NEAR(phys::rb(item).velocity.y, 0, 0.05f);
    EXPECT_TRUE(journal().has("Item CollisionEnter Floor"));
}

TEST(Bodies, ThreeDimensionalBodiesFallAndTakeForces) {
    PhysicsWorld pw;
    auto make = [&](const char* name) {
        host::Object* o = pw.w.create(name);
        o->localPosition = {0, 10, 0};
        return o->add<host::Rigidbody>();
    };
    host::Rigidbody* falling = make("Falling");
    host::Rigidbody* pushed = make("Pushed");
    pushed->useGravity = false;
    pushed->mass = 2;
    pushed->addForce({2, 0, -4}, host::ForceMode::Impulse);
    host::Rigidbody* held = make("Held");
    held->isKinematic = true;
    held->addForce({5, 5, 5}, host::ForceMode::VelocityChange);

    const int n = 25;
    pw.steps(n);
    // Semi-implicit Euler: v_k = -g k dt, y_n = y_0 - g dt^2 n (n + 1) / 2.
    EXPECT_NEAR(falling->velocity.y, -g * dt * n, 1e-4);
    EXPECT_NEAR(falling->object().position().y, 10 - g * dt * dt * n * (n + 1) / 2, 1e-3);
    EXPECT_NEAR(pushed->object().position().x, 1 * dt * n, 1e-4);
    EXPECT_NEAR(pushed->object().position().z, -2 * dt * n, 1e-4);
    EXPECT_NEAR(pushed->object().position().y, 10, 1e-6);
    EXPECT_EQ(held->object().position(), Vec3(0, 10, 0));
}

}  // namespace
