// The frame calls onUpdate and onPhysicsStep only on the components whose
// class has them; whoever has one is called in the order of the live list,
// with the enable, disable and destroy rules of a walk over every component.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "host/testing/World.h"

using namespace host;

namespace {

std::vector<std::string> calls;

struct Quiet : Component {};  // no frame moment of its own

struct Updater : Component {
    std::string label;
    std::function<void()> during;  // run from this component's onUpdate
    void onUpdate() override {
        calls.push_back("update " + label);
        if (during) during();
    }
};

struct Stepper : Component {
    std::string label;
    void onPhysicsStep() override { calls.push_back("step " + label); }
};

// Gets its onUpdate from a base it is registered apart from.
struct InheritsUpdate : Updater {};

struct Both : Component {
    std::string label;
    void onUpdate() override { calls.push_back("update " + label); }
    void onPhysicsStep() override { calls.push_back("step " + label); }
};

// Never registered: the engine cannot know what it has, so it calls everything.
struct Unregistered : Component {
    void onUpdate() override { calls.push_back("update unregistered"); }
};

struct FrameHooks : ::testing::Test {
    host::testing::World w;
    void SetUp() override {
        w.registerClass<Quiet>("Quiet");
        w.registerClass<Updater>("Updater");
        w.registerClass<Stepper>("Stepper");
        w.registerClass<InheritsUpdate>("InheritsUpdate");
        w.registerClass<Both>("Both");
        calls.clear();
    }
    template <class T>
    T* make(const std::string& label) {
        T* c = w.engine.createObject(label)->add<T>();
        if constexpr (requires { c->label; }) c->label = label;
        return c;
    }
    // One frame of 1/60 s after the starts have run (a fixed step may or may not fall in it).
    std::vector<std::string> updatesOfOneFrame() {
        calls.clear();
        w.step();
        std::vector<std::string> out;
        for (auto& c : calls)
            if (c.rfind("update ", 0) == 0) out.push_back(c);
        return out;
    }
};

TEST_F(FrameHooks, EachClassGetsTheMomentsItOrABaseHas) {
    make<Quiet>("quiet");
    make<Updater>("u");
    make<Stepper>("s");
    make<InheritsUpdate>("inherits");
    make<Both>("both");
    w.engine.createObject("x")->add<Unregistered>();
    w.advance(0.1);  // five fixed steps
    auto count = [](const std::string& what) { return std::count(calls.begin(), calls.end(), what); };
    EXPECT_EQ(count("update u"), 6);
    EXPECT_EQ(count("update inherits"), 6);
    EXPECT_EQ(count("update both"), 6);
    EXPECT_EQ(count("update unregistered"), 6);
    EXPECT_EQ(count("step s"), 5);
    EXPECT_EQ(count("step both"), 5);
    EXPECT_EQ(count("update s") + count("step u"), 0);
}

TEST_F(FrameHooks, UpdatesFollowTheLiveOrderThroughEnablingAndDisabling) {
    // Updaters mixed with components without moments; then some are switched
    // off and on again, which sends them to the end of the live order.
    std::vector<Component*> all;
    for (int i = 0; i < 12; ++i) {
        std::string label = std::to_string(i);
        if (i % 3 == 0)
            all.push_back(make<Quiet>(label));
        else if (i % 3 == 1)
            all.push_back(make<Updater>(label));
        else
            all.push_back(make<Both>(label));
    }
    w.step();
    auto expected = [&] {
        std::vector<std::string> out;
        for (Component* c : w.engine.liveComponents())
            if (c && !dynamic_cast<Quiet*>(c)) out.push_back("update " + c->object().name);
        return out;
    };
    for (int round : {4, 1, 7, 4, 11, 2}) {
        all[size_t(round)]->setEnabled(false);
        EXPECT_EQ(updatesOfOneFrame(), expected()) << "after disabling " << round;
        if (round % 2 == 0) all[size_t(round)]->object().setActive(false);
        all[size_t(round)]->setEnabled(true);
        all[size_t(round)]->object().setActive(true);
        EXPECT_EQ(updatesOfOneFrame(), expected()) << "after enabling " << round;
    }
}

TEST_F(FrameHooks, ChangesDuringTheWalkKeepTheirRules) {
    Updater* a = make<Updater>("a");
    Updater* b = make<Updater>("b");
    Updater* c = make<Updater>("c");
    w.step();
    Updater* late = nullptr;
    a->during = [&] {
        b->setEnabled(false);            // skipped from now on
        w.engine.destroy(&c->object());  // still updated: it goes at the end of the frame
        late = make<Updater>("late");    // first updated after its start, next frame
        a->during = nullptr;
    };
    EXPECT_EQ(updatesOfOneFrame(), (std::vector<std::string>{"update a", "update c"}));
    EXPECT_EQ(updatesOfOneFrame(), (std::vector<std::string>{"update a", "update late"}));
    b->setEnabled(true);
    EXPECT_EQ(updatesOfOneFrame(), (std::vector<std::string>{"update a", "update late", "update b"}));
    ASSERT_TRUE(late);
}

}  // namespace
