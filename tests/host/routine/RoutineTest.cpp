#include <gtest/gtest.h>

#include "host/testing/World.h"

using namespace host;

namespace {

class Runner : public Script {
public:
    std::vector<std::string> log;
    bool flag = false;
    int jumps = 0;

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
    void Jump() { ++jumps; }
    void onUpdate() override { log.push_back("update"); }

    static void describe(ClassInfo<Runner>& c) { c.method("Jump", &Runner::Jump); }
};

struct Routines : ::testing::Test {
    host::testing::World w;
    Runner* r = nullptr;
    void SetUp() override {
        w.registerClass<Runner>("Runner");
        r = w.create("R")->add<Runner>();
        w.step();
        r->log.clear();
    }
    int ticks() const {
        int n = 0;
        for (auto& l : r->log) n += l.rfind("tick", 0) == 0;
        return n;
    }
};

TEST_F(Routines, SecondsResumeOnTheFirstFrameAtOrAfterTheTime) {
    long start = w.engine.time.frameCount;
    r->startRoutine(r->Ticker());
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
    EXPECT_FALSE(w.scheduler->isRunning(h));
    r->object().setActive(true);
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
    w.step(60);
    EXPECT_EQ(r->jumps, 1);
    r->invokeRepeating("Jump", 0, 0.25f);
    w.step(61);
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

}  // namespace
