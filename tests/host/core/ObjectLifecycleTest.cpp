/*
 * Checks when objects are created, started, updated, disabled and destroyed, how references and
 * transforms behave, and whether lookups stay right as the hierarchy changes. Probe components
 * leave entries such as "create A" in a shared journal; indexOf gives an entry's position, or -1
 * if it is absent, so order is tested by comparing positions. w.step() runs one frame, and
 * destruction and plain scene loads take effect at its end, which is why many tests check once
 * before a step and again after it.
 */
#include <gtest/gtest.h>

#include "Probe.h"

using namespace host;
using probe::indexOf;
using probe::journal;
using probe::Probe;

namespace {

// Gives each test a new World with both scenes of the "core" fixture. Probe is registered first
// because the scenes use it, and the ASSERT keeps a test body from running on a failed load.
struct Lifecycle : ::testing::Test {
    host::testing::World w;
    void SetUp() override {
        probe::registerProbe(w);
        std::string error;
        ASSERT_TRUE(w.loadFixtureScenes(host::testing::fixturePath("core"), {"lifecycle", "second"}, &error)) << error;
    }
};

TEST_F(Lifecycle, EveryCreateRunsBeforeAnyStartAndStartBeforeUpdate) {
    w.step();
    // All nine pairs are compared, not just each object with itself: "start A" before "create C"
    // has to fail even though A's own order is right.
    for (const char* a : {"A", "B", "C"})
        for (const char* b : {"A", "B", "C"})
            EXPECT_LT(indexOf(std::string("create ") + a), indexOf(std::string("start ") + b)) << a << " " << b;
    for (const char* a : {"A", "B", "C"})
        EXPECT_LT(indexOf(std::string("start ") + a), indexOf(std::string("update ") + a));
    EXPECT_EQ(indexOf("create hidden"), -1) << "an inactive object is not created";
    EXPECT_EQ(indexOf("create star"), -1) << "templates never come alive";
}

TEST_F(Lifecycle, ForwardReferencesAndTransformsFromContent) {
    Object* b = w.engine.find("B");
    ASSERT_TRUE(b);
    Probe* pb = b->get<Probe>();
    // No step has run yet, so the load itself must have resolved the references and positions.
    ASSERT_TRUE(pb->target);
    EXPECT_EQ(pb->target->path(), "C/Inner");
    EXPECT_EQ(pb->target->position(), Vec3(1.5f, 2, 0));
    EXPECT_EQ(pb->peer.get(), w.engine.find("A")->get<Probe>());
    EXPECT_EQ(w.engine.findWithTag("Player"), w.engine.find("C"));
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
    w.step();
    Object* a = w.engine.find("A");
    // After the next step the raw pointer a must not be followed, so the test asks the Ref, which
    // turns empty when its object is destroyed.
    Ref<Object> ref(a);
    w.engine.destroy(a);
    EXPECT_EQ(w.engine.find("A"), a) << "still found in the same frame";
    EXPECT_TRUE(ref);
    EXPECT_EQ(indexOf("destroy A"), -1);
    w.step();
    EXPECT_FALSE(ref) << "reads as none afterwards";
    EXPECT_EQ(w.engine.find("A"), nullptr);
    EXPECT_LT(indexOf("disable A"), indexOf("destroy A"));
    EXPECT_FALSE(w.engine.find("B")->get<Probe>()->peer) << "a component reference to a destroyed object is none";
}

TEST_F(Lifecycle, InstantiateRedirectsReferencesInsideTheCopy) {
    Object* star = w.engine.activeScene()->findTemplate("Star");
    ASSERT_TRUE(star);
    Object* copy = w.engine.instantiate(*star);
    EXPECT_EQ(copy->name, "Star(Clone)");
    Probe* p = copy->get<Probe>();
    EXPECT_EQ(p->label, "star");
    EXPECT_EQ(p->target.get(), copy->find("Glow")) << "inside the copy: points at the copy's child";
    EXPECT_EQ(p->peer.get(), w.engine.find("A")->get<Probe>()) << "outside the copy: kept";
    // No step lies between instantiate and this check, so the create call has to happen inside
    // instantiate.
    EXPECT_NE(indexOf("create star"), -1) << "a copy comes alive at once";
    EXPECT_TRUE(copy->activeInHierarchy());
}

TEST_F(Lifecycle, DeactivationDisablesTheSubtreeAndReactivationDoesNotCreateAgain) {
    w.step();
    Object* c = w.engine.find("C");
    c->setActive(false);
    EXPECT_NE(indexOf("disable C"), -1);
    EXPECT_EQ(w.engine.find("Inner"), nullptr) << "lookups see active objects only";
    EXPECT_EQ(w.engine.findPath("C/Inner"), c->find("Inner")) << "paths see inactive ones too";
    // With the journal emptied, the comparison below is exact: a second "create C" or "start C"
    // would make it fail.
    journal().clear();
    c->setActive(true);
    EXPECT_EQ(journal(), (std::vector<std::string>{"enable C"}));
}

TEST_F(Lifecycle, PersistentObjectsSurviveASceneLoad) {
    w.step();
    Object* a = w.engine.find("A");
    w.engine.dontDestroyOnLoad(a);
    // Success here means only that the load was accepted; the switch happens in the step below.
    ASSERT_TRUE(w.engine.scenes().loadScene("second"));
    EXPECT_EQ(w.engine.scenes().activeSceneName(), "lifecycle") << "a plain load waits for the end of the frame";
    w.step();
    EXPECT_EQ(w.engine.scenes().activeSceneName(), "second");
    // Indexes count from zero in the order the fixture passed the names, so "second" is 1.
    EXPECT_EQ(w.engine.scenes().activeSceneIndex(), 1);
    EXPECT_EQ(w.engine.scenes().lastLoadedIndex(), 1);
    // Comparing the pointer shows that the same object lived on, not a new one with the same name.
    EXPECT_EQ(w.engine.find("A"), a);
    EXPECT_EQ(w.engine.find("B"), nullptr);
    EXPECT_NE(indexOf("destroy B"), -1);
    EXPECT_EQ(indexOf("destroy A"), -1);
    EXPECT_NE(indexOf("create second"), -1);
}

TEST_F(Lifecycle, MessagesReachEveryScriptThatHasTheMethod) {
    Object* a = w.engine.find("A");
    // A already has a Probe from the scene, so this second one on the same object makes two
    // receivers.
    a->add<Probe>()->label = "A2";
    EXPECT_EQ(w.engine.sendMessage(*a, "Ping"), 2);
    EXPECT_NE(indexOf("ping A"), -1);
    EXPECT_NE(indexOf("ping A2"), -1);
    EXPECT_EQ(w.engine.sendMessage(*a, "VideoWatches"), 0);
    EXPECT_TRUE(w.logged("SendMessage VideoWatches has no receiver!"));
}

// Moves its object to the persistent scene from within onCreate, so the scene's list of roots
// changes while those roots are being activated.
struct Keeper : Component {
    void onCreate() override { engine().dontDestroyOnLoad(gameObject()); }
    static void describe(ClassInfo<Keeper>&) {}
};

// If root 0 leaves the list during a walk by index, root 1 slides into its place and the walk,
// going on to 1, passes it over. A and B must be created all the same.
TEST(SceneActivation, RootsThatTurnPersistentDoNotHideTheirNeighbours) {
    host::testing::World w;
    probe::registerProbe(w);
    w.registerClass<Keeper>("Keeper");
    std::string error;
    ASSERT_TRUE(w.loadFixtureScenes(host::testing::fixturePath("core"), {"keepers"}, &error)) << error;
    EXPECT_NE(indexOf("create A"), -1);
    EXPECT_NE(indexOf("create B"), -1);
    EXPECT_EQ(w.engine.find("K2")->scene(), &w.engine.persistentScene());
}

TEST(Hierarchy, WorldTransformsFollowParents) {
    host::testing::World w;
    Object* p = w.create("P");
    p->localPosition = {10, 0, 0};
    p->localRotationZ = 90;
    p->localScale = {2, 2, 1};
    Object* c = w.create("C", p);
    c->localPosition = {1, 0, 0};
    // Scale, then rotation, then translation: (1, 0, 0) doubles to (2, 0, 0), turns by 90 degrees
    // to (0, 2, 0) and moves by 10 to (10, 2, 0).
    Vec3 wp = c->position();
    EXPECT_NEAR(wp.x, 10, 1e-4);
    EXPECT_NEAR(wp.y, 2, 1e-4);
    // Setting a world position runs the parent's transform backwards: (-10, 0, 0) relative to P
    // turns back to (0, 10, 0) and halves to a local (0, 5, 0).
    c->setPosition({0, 0, 0});
    EXPECT_NEAR(c->position().x, 0, 1e-4);
    EXPECT_NEAR(c->position().y, 0, 1e-4);
    // C has no rotation of its own, so this is P's 90 degrees; a quaternion holds the sine of half
    // the angle, about 0.7071.
    EXPECT_NEAR(c->rotation().z, std::sin(45 * kDegToRad), 1e-5) << "rotation reads as a unit quaternion";
    c->setParent(nullptr);
    EXPECT_NEAR(c->localPosition.x, 0, 1e-4) << "world position stays";
    EXPECT_EQ(p->childCount(), 0);
    Object* d = w.create("D", p);
    Object* e = w.create("E", p);
    // The order was D, E; moving E to 0 pushes D to 1.
    e->setSiblingIndex(0);
    EXPECT_EQ(p->child(0), e);
    EXPECT_EQ(d->siblingIndex(), 1);
    p->setParent(d);  // a cycle is refused
    EXPECT_EQ(p->parent(), nullptr);
}

}  // namespace

// The engine answers lookups by tag from an index; after each kind of change
// it must answer as a walk over the active objects does.
TEST(TagIndex, LookupsFollowEveryChangeOfTheHierarchy) {
    host::testing::World w;
    Engine& e = w.engine;
    // The plain, slow answer used as the reference. The results are compared as vectors, so the
    // index must match its order as well as its contents.
    auto walk = [&](std::string_view tag) {
        std::vector<Object*> out;
        e.forEachActive([&](Object& o) {
            if (o.tag == tag) out.push_back(&o);
            return true;
        });
        return out;
    };
    Object* a = e.createObject("A");
    Object* b = e.createObject("B");
    Object* c = e.createObject("C", a);
    Object* d = e.createObject("D", b);
    for (Object* o : {a, b, c, d}) o->tag = "t";
    Object* persistent = e.createObject("P");
    persistent->tag = "t";
    // The changes build on each other and run in this order. Tags change by plain assignment, with
    // no engine call, and the next lookup must still see it. C is moved under D, so turning B off
    // hides both, and a new change that uses c or d has to stand before "destroyed".
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"first lookup", [] {}},
        {"deactivated", [&] { a->setActive(false); }},
        {"activated", [&] { a->setActive(true); }},
        {"retagged", [&] { c->tag = "u"; }},
        {"tagged back", [&] { c->tag = std::string("t"); }},
        {"moved under another", [&] { c->setParent(d); }},
        {"parent turned off", [&] { b->setActive(false); }},
        {"parent on again", [&] { b->setActive(true); }},
        {"reordered", [&] { b->setAsFirstSibling(); }},
        {"made persistent", [&] { e.dontDestroyOnLoad(persistent); }},
        {"copied", [&] { e.instantiate(*b); }},
        {"added", [&] { e.createObject("E", a)->tag = "t"; }},
        {"component added", [&] { c->add<Probe>(); }},
        {"component destroyed",
         [&] {
             e.destroy(c->get<Probe>());
             // Destruction waits for the end of the frame, so without this step the lookups would
             // be compared before anything was removed.
             w.step();
         }},
        {"component on a new one", [&] { e.createObject("F", b)->add<Probe>(); }},
        {"destroyed",
         [&] {
             e.destroy(d);
             w.step();
         }},
    };
    for (auto& [what, change] : changes) {
        change();
        // Only C ever has the tag "u", and only between two of the changes; at other times this
        // covers the empty list and the nullptr result.
        for (const char* tag : {"t", "u", "Untagged"}) {
            EXPECT_EQ(e.findAllWithTag(tag), walk(tag)) << what << ", tag " << tag;
            auto all = walk(tag);
            EXPECT_EQ(e.findWithTag(tag), all.empty() ? nullptr : all.front()) << what << ", tag " << tag;
        }
        // Expected order is that of the objects in the walk, then of the components on each
        // object.
        std::vector<Probe*> probes;
        e.forEachActive([&](Object& o) {
            for (Probe* p : o.getAll<Probe>()) probes.push_back(p);
            return true;
        });
        EXPECT_EQ(e.findObjectsOfType<Probe>(), probes) << what;
    }
}
