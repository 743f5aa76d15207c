/*
 * Drives the routine scheduler through a simulated world, one frame at a time, and checks when
 * coroutines start, resume and end. A script under test writes a line to its log at each stage, so
 * a test starts a routine, steps the world and compares the log or a counter with what should have
 * happened by that frame. The fixture builds a new world and script for each test and runs one
 * frame before the test body begins. The later tests cover how routines and delayed calls end: by
 * handle, by name, by deactivation, by destruction, or from inside their own wait condition.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "host/testing/World.h"

using namespace host;

namespace {

class Runner : public Script {
public:
    std::vector<std::string> log;
    bool flag = false;
    int jumps = 0;

    // Has no exit of its own, so it runs until something stops it. The frame number in each line
    // lets a test check the exact frame of a resume.
    Routine Ticker() {
        for (;;) {
            co_await Seconds(0.5f);
            log.push_back("tick " + std::to_string(engine().time.frameCount));
        }
    }
    Routine Inner() {
        log.push_back("inner start");
        co_await NextFrame();
        log.push_back("inner end");
    }
    Routine Outer() {
        log.push_back("outer start");
        co_await Inner();
        log.push_back("outer after inner");
        co_await Until([this] { return flag; });
        log.push_back("flag seen");
        co_await EndOfFrame();
        log.push_back("end of frame");
    }
    // A condition that holds a shared flag, in a loop, as the promotion code waits for downloads.
    // Written inside the co_await, GCC 12 released the flag once too often (freed under the
    // condition); named, it is copied once and released once.
    std::shared_ptr<bool> pending;
    int rounds = 0;
    // Each round replaces pending with a new flag, so a test has to set it through pending again
    // after every resume; setting an earlier flag would release nothing.
    Routine WaitRounds() {
        for (;;) {
            auto flag = std::make_shared<bool>(false);
            pending = flag;
            auto answered = [flag] { return *flag; };
            co_await Until(answered);
            ++rounds;
            EXPECT_EQ(flag.use_count(), 4) << "pending, flag, the named condition and its copy in the wait";
        }
    }
    // A condition whose evaluation ends its own routine: it deactivates the owner or stops the
    // routine by name, then still reads what it holds.
    enum class Ends { Deactivate, StopByName, Throws };
    Ends ends = Ends::Deactivate;
    Routine EndsItself() {
        auto held = std::make_shared<int>(7);
        auto condition = [this, held] {
            switch (ends) {
                case Ends::Deactivate: object().setActive(false); break;
                // The name has to match the one the test passes to startRoutine.
                case Ends::StopByName: stopRoutine("self"); break;
                case Ends::Throws: throw std::runtime_error("no answer");
            }
            // This is true after the first two endings, so a scheduler that still honoured the
            // wait would resume the routine and leave the line below in the log.
            return *held == 7;
        };
        co_await Until(condition);
        log.push_back("resumed after ending");
    }
    void Jump() { ++jumps; }
    void onUpdate() override { log.push_back("update"); }

    // Delayed calls look methods up by name, and Jump is the only one registered here.
    static void describe(ClassInfo<Runner>& c) { c.method("Jump", &Runner::Jump); }
};

struct Routines : ::testing::Test {
    host::testing::World w;
    Runner* r = nullptr;
    void SetUp() override {
        w.registerClass<Runner>("Runner");
        r = w.create("R")->add<Runner>();
        // The first frame runs before the log is cleared, so its "update" line stays out of the
        // expected logs.
        w.step();
        r->log.clear();
    }
    int ticks() const {
        int n = 0;
        // rfind with position 0 matches only at the start of the line; the comparison adds 1 or 0.
        for (auto& l : r->log) n += l.rfind("tick", 0) == 0;
        return n;
    }
};

TEST_F(Routines, SecondsResumeOnTheFirstFrameAtOrAfterTheTime) {
    long start = w.engine.time.frameCount;
    r->startRoutine(r->Ticker());
    // Half a second is 30 frames here, so 61 steps pass frames 30 and 60 but not 90, which gives
    // two ticks.
    w.step(61);
    std::vector<std::string> ticks;
    for (auto& l : r->log)
        if (l.rfind("tick", 0) == 0) ticks.push_back(l);
    ASSERT_EQ(ticks.size(), 2u);
    EXPECT_EQ(ticks[0], "tick " + std::to_string(start + 30));
    EXPECT_EQ(ticks[1], "tick " + std::to_string(start + 60));
}

TEST_F(Routines, NestedRoutinesConditionsAndEndOfFrame) {
    r->startRoutine(r->Outer());
    EXPECT_EQ(r->log, (std::vector<std::string>{"outer start", "inner start"})) << "runs at once up to its first wait";
    r->log.clear();
    w.step();
    // The script's update comes before routines resume, and the end of Inner resumes Outer within
    // the same frame.
    EXPECT_EQ(r->log, (std::vector<std::string>{"update", "inner end", "outer after inner"}));
    w.step(3);
    r->flag = true;
    r->log.clear();
    w.step();
    EXPECT_EQ(r->log, (std::vector<std::string>{"update", "flag seen", "end of frame"}));
}

TEST_F(Routines, EndOnDeactivationButNotOnDisabling) {
    auto h = r->startRoutine(r->Ticker());
    r->setEnabled(false);
    w.step(31);
    EXPECT_TRUE(w.scheduler->isRunning(h));
    EXPECT_EQ(ticks(), 1) << "a disabled script's routine still ticks";
    r->setEnabled(true);
    r->object().setActive(false);
    // No step comes between, so deactivation has to end the routine at once.
    EXPECT_FALSE(w.scheduler->isRunning(h));
    r->object().setActive(true);
    // A routine that had survived would tick twice more in these 60 frames.
    w.step(60);
    EXPECT_EQ(ticks(), 1) << "not restarted by reactivation";
}

TEST_F(Routines, StartingOnAnInactiveObjectIsRefused) {
    r->object().setActive(false);
    EXPECT_FALSE(r->startRoutine(r->Ticker()));
    EXPECT_TRUE(w.logged("is inactive"));
}

TEST_F(Routines, StopByHandleAndByName) {
    auto h = r->startRoutine(r->Ticker());
    r->startRoutine(r->Ticker(), "named");
    EXPECT_EQ(w.scheduler->runningCount(*r), 2);
    r->stopRoutine(h);
    r->stopRoutine("named");
    EXPECT_EQ(w.scheduler->runningCount(*r), 0);
}

TEST_F(Routines, DelayedCallsByNameAndCancel) {
    r->invoke("Jump", 0.5f);
    r->invoke("Jump", 1.0f);
    EXPECT_TRUE(r->isInvoking("Jump"));
    w.step(30);
    EXPECT_EQ(r->jumps, 1);
    r->cancelInvoke("Jump");
    // The second call was due at frame 60; these steps go past it to show that the cancel removed
    // it.
    w.step(60);
    EXPECT_EQ(r->jumps, 1);
    r->invokeRepeating("Jump", 0, 0.25f);
    w.step(61);
    // An interval of 0.25 s is 15 frames, so calls on steps 1, 16, 31, 46 and 61 make five.
    EXPECT_EQ(r->jumps, 1 + 5);
    r->invoke("Missing", 0);
    w.step();
    EXPECT_TRUE(w.logged("Trying to Invoke method: Runner.Missing couldn't be called."));
}

TEST_F(Routines, EndWithTheirObjectWhenItIsDestroyed) {
    auto h = r->startRoutine(r->Ticker());
    r->invoke("Jump", 0.1f);
    w.engine.destroy(&r->object());
    w.step();
    EXPECT_FALSE(w.scheduler->isRunning(h));
    w.step(20);  // the delayed call must not touch the freed script
}

TEST_F(Routines, ConditionsHoldingSharedStateAcrossRoundsAndOwnerDeath) {
    auto h = r->startRoutine(r->WaitRounds());
    // The first step finds the flag unset and the second sees it set, so each pass completes one
    // round.
    for (int i = 0; i < 5; ++i) {
        w.step();
        *r->pending = true;
        w.step();
    }
    EXPECT_EQ(r->rounds, 5);
    // Taken before the destroy, because r must not be read once its object is gone.
    std::shared_ptr<bool> outside = r->pending;  // as a download that answers after the owner is gone
    w.engine.destroy(&r->object());
    w.step();
    EXPECT_FALSE(w.scheduler->isRunning(h));
    *outside = true;
    w.step(2);
    EXPECT_EQ(outside.use_count(), 1) << "the condition's copy went with the routine";
}

TEST_F(Routines, AConditionThatEndsItsOwnRoutineIsNotFreedUnderIt) {
    for (auto ends : {Runner::Ends::Deactivate, Runner::Ends::StopByName, Runner::Ends::Throws}) {
        SCOPED_TRACE(int(ends));
        auto* s = w.create("Ends")->add<Runner>();
        s->ends = ends;
        auto h = s->startRoutine(s->EndsItself(), "self");
        w.step();
        EXPECT_FALSE(w.scheduler->isRunning(h));
        EXPECT_TRUE(s->log.empty() || s->log.back() != "resumed after ending");
        w.step(2);
    }
    EXPECT_TRUE(w.logged("Runner.routine: no answer")) << "a throwing condition ends its routine as a failure";
}

}  // namespace
