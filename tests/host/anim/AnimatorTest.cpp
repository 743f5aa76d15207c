/*
 * Drives one Animator through the door controller and reads back the state name, parameters, x
 * position and recorded events. Parameters set by a test take effect in the next frame, so a set
 * is followed by step() or advance() before the state is checked. The fixture runs one frame in
 * SetUp, which puts the animator in Closed before a test body starts.
 */
#include <gtest/gtest.h>

#include "tests/host/anim/AnimKit.h"

using namespace host;
using animkit::Recorder;
using Hits = std::vector<std::string>;

namespace {

// A door object at x = 3 with the door controller (see the fixture).
struct Door : ::testing::Test {
    animkit::AnimWorld w;
    Object* o = nullptr;
    Recorder* rec = nullptr;
    Animator* animator = nullptr;
    void SetUp() override {
        o = w.create("Door");
        // Must come before the first step: Closed then drives x to 0, and rebind() is expected to
        // bring this 3 back.
        o->localPosition.x = 3;
        rec = o->add<Recorder>();
        animator = o->add<Animator>();
        animator->controller = w.load<AnimatorController>("controllers/door.controller.json");
        w.step();
    }
};

TEST_F(Door, TriggersIntegersAndExitTimesDriveTransitions) {
    EXPECT_EQ(animator->currentStateName(), "Closed");
    EXPECT_EQ(o->localPosition.x, 0);
    w.step(10);
    EXPECT_EQ(animator->currentStateName(), "Closed") << "nothing leads on without its trigger";

    animator->setTrigger("Open");
    w.step();
    EXPECT_EQ(animator->currentStateName(), "Opening") << "in the frame the trigger was set";
    w.advance(0.5);
    EXPECT_EQ(animator->currentStateName(), "Open") << "after the opening clip has played once";
    EXPECT_EQ(o->localPosition.x, 10);
    EXPECT_EQ(rec->hits, (Hits{"opened"}));
    animator->setTrigger("Open");
    w.step();
    EXPECT_EQ(animator->currentStateName(), "Open") << "no transition from Open uses the trigger";

    animator->setInteger("Click", 1);
    w.step();
    EXPECT_EQ(animator->currentStateName(), "Spin") << "from any state";
    w.advance(0.75);
    EXPECT_EQ(animator->currentStateName(), "Spin");
    // Click is still 1, so the Any transition stays true in each frame. Re-entering Spin would
    // keep the time near 0, while 0.75 s at speed 2 covers 1.5 s of clip.
    EXPECT_GT(animator->normalizedTime(), 1.4f) << "an Any transition does not re-enter the state; speed 2";

    animator->setInteger("Click", 2);
    w.step();
    EXPECT_EQ(animator->currentStateName(), "Still");
    // A transition does not use up an integer; it keeps its value after causing one.
    EXPECT_EQ(animator->getInteger("Click"), 2);

    animator->setInteger("Nope", 1);
    // "Open" is declared, but as a trigger, so it gets a different message from the unknown name.
    animator->setInteger("Open", 1);
    EXPECT_TRUE(w.logged("Animator on 'Door': SetInteger: no parameter 'Nope'"));
    EXPECT_TRUE(w.logged("Animator on 'Door': SetInteger: wrong type of parameter 'Open'"));
}

TEST_F(Door, PlayJumpsToAStateAndRebindRestoresTheStart) {
    ASSERT_TRUE(animator->play("Opening"));
    EXPECT_EQ(animator->currentStateName(), "Opening");
    w.advance(0.6);
    EXPECT_EQ(animator->currentStateName(), "Open");
    EXPECT_EQ(o->localPosition.x, 10);
    animator->setInteger("Click", 1);
    // No frame runs between these two sets and rebind(), so both are still pending. A surviving
    // Click would lead to Spin in the next step, and a surviving trigger to Opening.
    animator->setTrigger("Open");

    animator->rebind();
    // Has to be read before the next step, in which Closed writes x again.
    EXPECT_EQ(o->localPosition.x, 3) << "the value x had before the animator first ran";
    EXPECT_EQ(animator->currentStateName(), "Closed");
    EXPECT_EQ(animator->getInteger("Click"), 0);
    w.step();
    EXPECT_EQ(animator->currentStateName(), "Closed") << "the trigger was reset too";

    EXPECT_FALSE(animator->play("Nowhere"));
    EXPECT_TRUE(w.logged("Animator on 'Door' has no state 'Nowhere'"));
    EXPECT_EQ(animator->currentStateName(), "Closed");
}

TEST_F(Door, ADisabledAnimatorPausesWhereItStands) {
    animator->setTrigger("Open");
    w.advance(0.25);
    animator->setEnabled(false);
    float x = o->localPosition.x;
    // Opening takes x from 0 to 10 in about half a second, so 0.25 s leaves it near 5.
    EXPECT_GT(x, 3);
    EXPECT_LT(x, 7);
    animator->setTrigger("Open");
    w.advance(2);
    EXPECT_EQ(o->localPosition.x, x);
    EXPECT_EQ(animator->currentStateName(), "Opening");
    EXPECT_TRUE(rec->hits.empty());

    animator->setEnabled(true);
    // Clip time is now 0.25 + 0.2 = 0.45 s, just short of the end; the next 0.1 s passes it. The
    // two seconds spent disabled do not count.
    w.advance(0.2);
    EXPECT_EQ(animator->currentStateName(), "Opening") << "it goes on from where it paused";
    w.advance(0.1);
    EXPECT_EQ(animator->currentStateName(), "Open");
    EXPECT_EQ(rec->hits, (Hits{"opened"}));
}

}  // namespace
