// Contact moments: which pairs report, what kind, to whom, and when they end.
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

using host::Vec2;
using host::Vec3;
using phys::Body;
using phys::journal;
using phys::PhysicsWorld;

namespace {

struct PairCase {
    const char* name;
    Body mover;
    bool moverTrigger;
    Body target;
    bool targetTrigger;
    bool reports;  // trigger moments expected
};

void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }

// The mover, without gravity, is moved by script into the target, kept there
// and moved out again.
class TriggerPairs : public ::testing::TestWithParam<PairCase> {};

TEST_P(TriggerPairs, ReportWhenOneSideIsATriggerOnAMovingBody) {
    const PairCase& pc = GetParam();
    PhysicsWorld pw;
    auto* target = pw.box("Target", {0, 0}, {1, 1}, pc.target, pc.targetTrigger);
    auto* mover = pw.box("Mover", {5, 0}, {1, 1}, pc.mover, pc.moverTrigger);
    if (auto* r = mover->get<host::Rigidbody2D>()) r->gravityScale = 0;
    if (auto* r = target->get<host::Rigidbody2D>()) r->gravityScale = 0;
    pw.steps(2);
    ASSERT_TRUE(journal().lines.empty());

    mover->localPosition = {0.3f, 0, 0};
    pw.steps(1);
    pw.steps(3);
    mover->localPosition = {5, 0, 0};
    pw.steps(1);

    std::vector<std::string> expected;
    std::map<std::string, int> stays;
    if (pc.reports) {
        // The side of the older collider hears each moment first.
        expected = {"Target TriggerEnter Mover", "Mover TriggerEnter Target", "Target TriggerExit Mover",
                    "Mover TriggerExit Target"};
        stays = {{"Mover TriggerStay Target", 3}, {"Target TriggerStay Mover", 3}};
    }
    EXPECT_EQ(journal().lines, expected);
    EXPECT_EQ(journal().stays, stays);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, TriggerPairs,
    ::testing::Values(PairCase{"CarriedTriggerIntoTriggerSeat", Body::Dynamic, true, Body::None, true, true},
                      PairCase{"CarriedTriggerOverSolidSurface", Body::Dynamic, true, Body::None, false, true},
                      PairCase{"SolidBodyIntoStaticTrigger", Body::Dynamic, false, Body::None, true, true},
                      PairCase{"KinematicTriggerIntoStaticTrigger", Body::Kinematic, true, Body::None, true, true},
                      PairCase{"KinematicTriggerIntoKinematicSolid", Body::Kinematic, true, Body::Kinematic, false,
                               true},
                      PairCase{"TwoStaticTriggers", Body::None, true, Body::None, true, false},
                      PairCase{"StaticBodyTriggerIntoStaticTrigger", Body::Static, true, Body::None, true, false},
                      PairCase{"KinematicSolidIntoStaticSolid", Body::Kinematic, false, Body::None, false, false}),
    [](const auto& p) { return std::string(p.param.name); });

// A body on the parent, its collider on a child: both objects' scripts hear the
// contacts, the other side hears the child's collider, and the fixture sits
// where the child is.
TEST(Contacts, CompoundBodyReportsToColliderObjectAndBodyObject) {
    PhysicsWorld pw;
    auto* floor = pw.box("Floor", {0, -1}, {10, 0.2f}, Body::None, false);  // top at -0.9
    auto* seat = pw.box("Seat", {1, 1}, {2, 0.1f}, Body::None, true);
    host::Object* body = pw.w.create("Body");
    body->localPosition = {0, 3, 0};
    body->add<host::Rigidbody2D>()->freezeRotation = true;
    body->add<phys::Recorder>();
    auto* pose = pw.box("Pose", {1, 3}, {0.5f, 0.5f}, Body::None, false, body);  // child at local (1, 0)
    pw.w.advance(3);

    const auto& j = journal();
    for (const char* line : {"Pose TriggerEnter Seat", "Body TriggerEnter Seat", "Seat TriggerEnter Pose",
                             "Pose TriggerExit Seat", "Body TriggerExit Seat", "Seat TriggerExit Pose",
                             "Pose CollisionEnter Floor", "Body CollisionEnter Floor", "Floor CollisionEnter Pose"})
        EXPECT_TRUE(j.has(line)) << line;
    EXPECT_GT(j.stays.at("Body CollisionStay Floor"), 10);
    EXPECT_EQ(j.stays.at("Body CollisionStay Floor"), j.stays.at("Pose CollisionStay Floor"));
    EXPECT_FALSE(j.has("Floor CollisionExit Pose"));

    // The child's box rests on the floor: its bottom at the floor's top.
    EXPECT_NEAR(pose->position().y - 0.25f, -0.9f, 0.02f);
    EXPECT_NEAR(pose->position().x, 1, 1e-4);
    EXPECT_NEAR(body->position().x, 0, 1e-4);

    const host::Collision2D& c = body->get<phys::Recorder>()->lastCollision;
    EXPECT_EQ(c.collider, &phys::col(floor));
    EXPECT_EQ(c.otherCollider, &phys::col(pose));
    EXPECT_EQ(c.otherRigidbody, &phys::rb(body));
    EXPECT_EQ(c.rigidbody, nullptr);
    EXPECT_EQ(c.gameObject(), floor);
    ASSERT_GT(c.contactCount, 0);
    EXPECT_NEAR(c.contacts()[0].normal.y, 1, 1e-3);  // from the floor towards the pose
    EXPECT_GT(c.relativeVelocity.y, 1);              // the floor rises towards the falling body
    (void)seat;
}

enum class End { DisableCollider, DeactivateObject, DestroyObject, StopSimulating };
struct EndCase {
    const char* name;
    End action;
    bool itemHearsExit;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class EndingContacts : public ::testing::TestWithParam<EndCase> {};

// A carried item lies in a trigger seat; whatever takes it out of the physics
// ends the contact with an exit to both live sides, in the same frame.
TEST_P(EndingContacts, SendExitToBothLiveSides) {
    const EndCase& ec = GetParam();
    PhysicsWorld pw;
    pw.box("Seat", {0, 0}, {2, 2}, Body::None, true);
    auto* item = pw.box("Item", {0.2f, 0}, {0.5f, 0.5f}, Body::Dynamic, true);
    phys::rb(item).gravityScale = 0;
    pw.steps(2);
    ASSERT_TRUE(journal().has("Seat TriggerEnter Item"));
    journal().clear();

    switch (ec.action) {
        case End::DisableCollider: phys::col(item).setEnabled(false); break;
        case End::DeactivateObject: item->setActive(false); break;
        case End::DestroyObject: pw.w.engine.destroy(item); break;
        case End::StopSimulating: phys::rb(item).simulated = false; break;
    }
    pw.w.step();  // the exit arrives within this frame, with or without a physics step
    std::vector<std::string> expected{"Seat TriggerExit Item"};
    if (ec.itemHearsExit) expected.push_back("Item TriggerExit Seat");
    EXPECT_EQ(journal().lines, expected);

    journal().clear();
    pw.steps(3);
    EXPECT_TRUE(journal().lines.empty());
    EXPECT_TRUE(journal().stays.empty());
}

INSTANTIATE_TEST_SUITE_P(Ends, EndingContacts,
                         ::testing::Values(EndCase{"DisableCollider", End::DisableCollider, true},
                                           EndCase{"DeactivateObject", End::DeactivateObject, false},
                                           EndCase{"DestroyObject", End::DestroyObject, false},
                                           EndCase{"StopSimulating", End::StopSimulating, true}),
                         [](const auto& p) { return std::string(p.param.name); });

// The sitting reaction: on the first stay with a chair, take the chair (disable
// its collider), stop the fall and sit above it. The chair's exit comes in the
// same step, and the character stays seated.
class Sitter : public host::Script {
public:
    void onTriggerStay(host::Collider2D& other) override {
        if (other.object().tag != "Chair") return;
        other.setEnabled(false);
        auto* rb = object().get<host::Rigidbody2D>();
        rb->gravityScale = 0;
        rb->setVelocity({0, 0});
        object().setPosition(other.object().position() + Vec3(0, 0.7f, 0));
        ++sat;
    }
    int sat = 0;
};

TEST(Contacts, ScriptsMayChangeTheWorldInsideContactMoments) {
    PhysicsWorld pw;
    pw.w.registerClass<Sitter>("Sitter");
    auto* chair = pw.box("Chair", {0, 0}, {1, 1}, Body::None, true);
    chair->tag = "Chair";
    auto* kid = pw.box("Kid", {0, 1.2f}, {0.5f, 0.5f}, Body::Dynamic, false);
    auto* sitter = kid->add<Sitter>();
    pw.w.advance(1);

    EXPECT_EQ(sitter->sat, 1);
    EXPECT_EQ(journal().lines, (std::vector<std::string>{"Chair TriggerEnter Kid", "Kid TriggerEnter Chair",
                                                         "Chair TriggerExit Kid", "Kid TriggerExit Chair"}));
    EXPECT_NEAR(kid->position().y, 0.7f, 1e-5);
    EXPECT_NEAR(phys::rb(kid).velocity.y, 0, 1e-6);
}

// Resizing a collider keeps its contacts going; flipping the trigger flag
// ends the trigger pair and starts a collision pair.
TEST(Contacts, ResizeKeepsContactsAndTriggerFlipChangesTheirKind) {
    PhysicsWorld pw;
    pw.box("Table", {0, 0}, {4, 1}, Body::None, false);                       // top at 0.5
    auto* cup = pw.box("Cup", {0, 0.6f}, {0.4f, 0.4f}, Body::Dynamic, true);  // overlaps the top
    phys::rb(cup).gravityScale = 0;
    pw.steps(2);
    journal().clear();

    phys::col(cup).size = {0.6f, 0.6f};
    cup->localScale = {1.5f, 1.5f, 1};
    pw.steps(2);
    EXPECT_TRUE(journal().lines.empty());
    EXPECT_EQ(journal().stays.at("Cup TriggerStay Table"), 2);

    phys::col(cup).isTrigger = false;
    phys::rb(cup).gravityScale = 1;
    pw.steps(1);
    EXPECT_EQ(journal().lines, (std::vector<std::string>{"Table TriggerExit Cup", "Cup TriggerExit Table",
                                                         "Table CollisionEnter Cup", "Cup CollisionEnter Table"}));
}

// A body at rest falls asleep; contacts still stay every step, a trigger
// placed around it is noticed, and removing what it rests on wakes it.
TEST(Contacts, SleepingBodiesKeepStayingAndWakeWhenTheWorldChanges) {
    PhysicsWorld pw;
    auto* floor = pw.box("Floor", {0, -0.1f}, {10, 0.2f}, Body::None, false);
    auto* item = pw.box("Item", {0, 0.25f}, {0.5f, 0.5f}, Body::Dynamic, false);
    pw.w.advance(3);
    ASSERT_FALSE(phys::rb(item).isAwake());
    journal().clear();

    pw.steps(5);
    EXPECT_EQ(journal().stays.at("Item CollisionStay Floor"), 5);

    pw.box("Zone", {0, 0.25f}, {2, 2}, Body::None, true);
    pw.steps(1);
    EXPECT_TRUE(journal().has("Item TriggerEnter Zone"));

    phys::col(floor).setEnabled(false);
    pw.steps(10);
    EXPECT_TRUE(journal().has("Item CollisionExit Floor"));
    EXPECT_LT(item->position().y, 0.2f);
}

// A pair that nobody heard staying is heard again as soon as a listener comes
// alive on either side: switched back on, or added.
TEST(Contacts, StayIsHeardAgainOnceAListenerComesAlive) {
    PhysicsWorld pw;
    auto* floor = pw.box("Floor", {0, -0.1f}, {10, 0.2f}, Body::None, false);
    auto* item = pw.box("Item", {0, 0.25f}, {0.5f, 0.5f}, Body::Dynamic, false);
    floor->get<phys::Recorder>()->setEnabled(false);
    item->get<phys::Recorder>()->setEnabled(false);
    pw.w.advance(1);
    EXPECT_TRUE(journal().stays.empty());

    item->get<phys::Recorder>()->setEnabled(true);
    pw.steps(3);
    EXPECT_EQ(journal().stays, (std::map<std::string, int>{{"Item CollisionStay Floor", 3}}));

    item->get<phys::Recorder>()->setEnabled(false);
    pw.steps(2);
    journal().clear();
    floor->add<phys::Recorder>();
    pw.steps(3);
    EXPECT_EQ(journal().stays, (std::map<std::string, int>{{"Floor CollisionStay Item", 3}}));
}

}  // namespace

// Layers 8 and 0 ignore each other: a falling box on layer 8 passes through a
// box on layer 0 and lands on a floor of layer 9; trigger pairs still report,
// and switching the rule back makes the layers meet again.
TEST(Contacts, IgnoredLayerPairsPassThroughSolidsButStillMeetTriggers) {
    PhysicsWorld pw;
    pw.physics->ignoreLayerCollision(8, 0);
    EXPECT_FALSE(pw.physics->layersCollide(0, 8));
    EXPECT_TRUE(pw.physics->layersCollide(8, 9));
    auto* floor = pw.box("Floor", {0, -0.1f}, {20, 0.2f}, Body::None, false);
    floor->layer = 9;
    auto* item = pw.box("Item", {0, 1}, {2, 0.2f}, Body::None, false);
    auto* seat = pw.box("Seat", {0, 2}, {2, 0.2f}, Body::None, true);
    auto* character = pw.box("Character", {0, 3}, {0.5f, 0.5f}, Body::Dynamic, false);
    character->layer = 8;
    pw.w.advance(2);
    EXPECT_NEAR(character->position().y, 0.25f, 0.02f);
    EXPECT_TRUE(journal().has("Character CollisionEnter Floor"));
    EXPECT_FALSE(journal().has("Character CollisionEnter Item"));
    EXPECT_TRUE(journal().has("Character TriggerEnter Seat"));

    // Back on: the next fall stops on the item.
    pw.physics->ignoreLayerCollision(8, 0, false);
    character->localPosition = {0, 3, 0};
    pw.w.advance(2);
    EXPECT_NEAR(character->position().y, 1.35f, 0.02f);
    EXPECT_TRUE(journal().has("Character CollisionEnter Item"));
    (void)seat;
    (void)item;
}
