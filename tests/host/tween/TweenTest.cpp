/*
 * Drives tweens through a simulated world and compares the resulting transforms, logged messages
 * and completion calls with values worked out by hand. The fixture gives the engine a tween system
 * and registers the script classes before a test creates objects. A test then starts tweens
 * through free functions taking named arguments, advances the world in frames and reads the object
 * back. Expected numbers rest on 60 frames per second, so a one-second tween ends on frame 60. The
 * ease curve test is the exception: it calls the curve functions directly and needs no world.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "host/testing/World.h"
#include "host/tween/Tween.h"
#include "host/tween/TweenPath.h"
#include "host/tween/TweenSystem.h"

using host::Object;
using host::Vec3;
namespace tw = host::tween;

namespace {

// Receives completion calls by method name.
class Recorder : public host::Script {
public:
    // Kept in call order. Note stores its argument too, so a comparison shows both which method
    // ran and what it was given.
    std::vector<std::string> calls;
    void Done() { calls.push_back("Done"); }
    void Note(std::string text) { calls.push_back("Note " + text); }
    // Binds the methods to the strings that onComplete uses. A method missing here could not be
    // found by name, however it is declared in C++.
    static void describe(host::ClassInfo<Recorder>& c) {
        c.method("Done", &Recorder::Done).method("Note", &Recorder::Note);
    }
};

// GoogleTest builds a new fixture for each TEST_F, so objects, tween counts and logged messages
// start fresh. The exact countLogged checks depend on that.
struct Tweens : ::testing::Test {
    host::testing::World w;
    // Not owned here: the unique_ptr is handed to addSystem, and this pointer is kept for asking
    // how many tweens remain.
    tw::TweenSystem* sys = nullptr;
    void SetUp() override {
        sys = w.engine.addSystem(std::make_unique<tw::TweenSystem>(w.engine));
        tw::registerTweenClasses(w.engine.registry());
        w.registerClass<Recorder>("Recorder");
    }
    // Frames until the object's tweens are over (gives up after 10 s).
    int framesToFinish(Object* o) {
        // The check comes before the step, so an object without a running tween gives 0. The cap
        // of 600 frames makes a tween that fails to end return a wrong count instead of hanging
        // the test.
        int n = 0;
        while (tw::isTweening(o) && n < 600) {
            w.step();
            ++n;
        }
        return n;
    }
};

void expectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Expected values from the textbook formulas, computed separately.
TEST(EaseCurves, MatchTheStandardFormulasAtSamplePoints) {
    struct Row {
        const char* name;
        float at[3];  // t = 0.25, 0.5, 0.75
    };
    const Row rows[] = {
        {"linear", {0.2500000f, 0.5000000f, 0.7500000f}},
        {"spring", {0.6633367f, 1.0510158f, 0.9863451f}},
        {"easeInQuad", {0.0625000f, 0.2500000f, 0.5625000f}},
        {"easeOutQuad", {0.4375000f, 0.7500000f, 0.9375000f}},
        {"easeInOutQuad", {0.1250000f, 0.5000000f, 0.8750000f}},
        {"easeInCubic", {0.0156250f, 0.1250000f, 0.4218750f}},
        {"easeOutCubic", {0.5781250f, 0.8750000f, 0.9843750f}},
        {"easeInOutCubic", {0.0625000f, 0.5000000f, 0.9375000f}},
        {"easeInQuart", {0.0039062f, 0.0625000f, 0.3164062f}},
        {"easeOutQuart", {0.6835938f, 0.9375000f, 0.9960938f}},
        {"easeInOutQuart", {0.0312500f, 0.5000000f, 0.9687500f}},
        {"easeInQuint", {0.0009766f, 0.0312500f, 0.2373047f}},
        {"easeOutQuint", {0.7626953f, 0.9687500f, 0.9990234f}},
        {"easeInOutQuint", {0.0156250f, 0.5000000f, 0.9843750f}},
        {"easeInSine", {0.0761205f, 0.2928932f, 0.6173166f}},
        {"easeOutSine", {0.3826834f, 0.7071068f, 0.9238795f}},
        {"easeInOutSine", {0.1464466f, 0.5000000f, 0.8535534f}},
        {"easeInExpo", {0.0055243f, 0.0312500f, 0.1767767f}},
        {"easeOutExpo", {0.8232233f, 0.9687500f, 0.9944757f}},
        {"easeInOutExpo", {0.0156250f, 0.5000000f, 0.9843750f}},
        {"easeInCirc", {0.0317542f, 0.1339746f, 0.3385622f}},
        {"easeOutCirc", {0.6614378f, 0.8660254f, 0.9682458f}},
        {"easeInOutCirc", {0.0669873f, 0.5000000f, 0.9330127f}},
        {"easeInBounce", {0.0273438f, 0.2343750f, 0.5273438f}},
        {"easeOutBounce", {0.4726562f, 0.7656250f, 0.9726562f}},
        {"easeInOutBounce", {0.1171875f, 0.5000000f, 0.8828125f}},
        {"easeInBack", {-0.0641366f, -0.0876975f, 0.1825903f}},
        {"easeOutBack", {0.8174097f, 1.0876975f, 1.0641366f}},
        {"easeInOutBack", {-0.0996818f, 0.5000000f, 1.0996818f}},
        {"easeInElastic", {-0.0055243f, -0.0156250f, 0.0883883f}},
        {"easeOutElastic", {0.9116117f, 1.0156250f, 1.0055243f}},
        {"easeInOutElastic", {0.0119694f, 0.5000000f, 0.9880306f}},
    };
    // Assumes enum values count up from 0 and that EaseInOutElastic is the last. A curve added
    // after it needs a new row and a new name in this line, or the check would not notice it.
    ASSERT_EQ(std::size(rows), size_t(tw::Ease::EaseInOutElastic) + 1) << "every curve has a row";
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto ease = tw::easeFromName(r.name);
        // ASSERT rather than EXPECT, because the following lines dereference the result.
        ASSERT_TRUE(ease);
        EXPECT_STREQ(tw::name(*ease), r.name);
        // The ends are compared exactly. The plain easeInExpo formula gives 2^-10, about 0.001, at
        // t = 0, which would leave a tween slightly off its start, so the ends need exact values
        // of their own.
        EXPECT_EQ(tw::evaluate(*ease, 0), 0);
        EXPECT_EQ(tw::evaluate(*ease, 1), 1);
        // i = 0, 1, 2 samples t = 0.25, 0.5, 0.75. The tolerance covers the table's seven decimals
        // plus float rounding.
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(tw::evaluate(*ease, 0.25f * float(i + 1)), r.at[i], 2e-6);
    }
    // Names match without regard to case, and an unknown name gives an empty result rather than a
    // default curve.
    EXPECT_EQ(tw::easeFromName("EASEOUTBACK"), tw::Ease::EaseOutBack);
    EXPECT_FALSE(tw::easeFromName("easeOutWobble"));
    EXPECT_EQ(tw::loopFromName("pingpong"), tw::Loop::PingPong);
}

TEST_F(Tweens, DurationComesFromTimeOrFromSpeedAndDistance) {
    struct Row {
        const char* what;
        // A plain function pointer lets one loop drive moves, scales and both kinds of rotation.
        void (*call)(tw::Target, const tw::Args&);
        tw::Args args;
        float seconds;
    };
    // Speed wins over time: 3 units at speed 2 take 1.5 s although time says 9. Scaling from 1 to
    // 0.98 at 0.1 per second takes 0.2 s. rotateBy counts in whole turns, so z = 1 is 360 degrees
    // and lasts 1 s at speed 360. The path is 4 units long, which at speed 8 takes 0.5 s.
    const Row rows[] = {
        {"default time", tw::moveTo, {{"x", 3}}, 1.0f},
        {"move by speed", tw::moveTo, {{"x", 3}, {"speed", 2}, {"time", 9}}, 1.5f},
        {"rotate by speed", tw::rotateTo, {{"z", -5}, {"speed", 45}}, 10.0f / 45.0f},  // starts at +5
        {"scale by speed", tw::scaleTo, {{"x", 0.98f}, {"speed", 0.1f}}, 0.2f},
        {"turns by speed", tw::rotateBy, {{"z", 1}, {"speed", 360}}, 1.0f},
        {"delay then time", tw::scaleTo, {{"x", 2}, {"time", 0.5f}, {"delay", 0.5f}}, 1.0f},
        {"path by speed", tw::moveTo, {{"path", std::vector<Vec3>{{0, 0}, {4, 0}}}, {"speed", 8}}, 0.5f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Object* o = w.create(r.what);
        o->localRotationZ = 5;
        r.call(o, r.args);
        // A tween ends on the first frame at or past its duration: 10/45 s is 13.33 frames, so 14.
        // Subtracting 1e-3 stops a whole count such as 12 from becoming 13 when float rounding
        // lands just above it.
        EXPECT_EQ(framesToFinish(o), int(std::ceil(r.seconds * 60 - 1e-3)));
    }
}

TEST_F(Tweens, LoopKindsRepeatOrStopAtTheEnd) {
    struct Row {
        tw::Loop loop;
        double at;
        float x;
    };
    // Loop jumps back to the start, so 5.75 is three quarters through a pass and x is 1.5.
    // PingPong runs odd passes backwards: at 1.5 it is halfway back, and at 6.5 halfway through a
    // forward pass, both giving 1. No Loop row sits on a whole second, where x jumps from 2 to 0.
    const Row rows[] = {
        {tw::Loop::None, 0.5, 1},     {tw::Loop::None, 1.0, 2},     {tw::Loop::None, 1.5, 2},
        {tw::Loop::Loop, 0.5, 1},     {tw::Loop::Loop, 1.25, 0.5f}, {tw::Loop::Loop, 5.75, 1.5f},
        {tw::Loop::PingPong, 0.5, 1}, {tw::Loop::PingPong, 1.0, 2}, {tw::Loop::PingPong, 1.5, 1},
        {tw::Loop::PingPong, 2.0, 0}, {tw::Loop::PingPong, 6.5, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(tw::name(r.loop)) + " at " + std::to_string(r.at));
        Object* o = w.create("o");
        tw::moveTo(o, {{"x", 2}, {"time", 1}, {"easeType", "linear"}, {"loopType", r.loop}});
        w.advance(r.at);
        EXPECT_NEAR(o->position().x, r.x, 1e-3);
        // A tween that does not loop is already over at exactly 1.0, while the looping kinds still
        // report running however late they are asked.
        EXPECT_EQ(tw::isTweening(o), r.loop != tw::Loop::None || r.at < 1);
        // Looping tweens have no end of their own, so the object is destroyed before the next row
        // starts.
        w.engine.destroy(o);
        w.step();
    }
}

TEST_F(Tweens, FollowScaledTimeUnlessAskedToIgnoreIt) {
    Object* scaled = w.create("scaled");
    Object* real = w.create("real");
    tw::moveTo(scaled, {{"x", 2}, {"time", 1}, {"easeType", "linear"}});
    tw::moveTo(real, {{"x", 2}, {"time", 1}, {"easeType", "linear"}, {"ignoreTimeScale", true}});
    // Set after both tweens have started, so the scale has to be applied frame by frame. One
    // second then counts as half a second for the first object, giving x = 1, while the other
    // finishes at 2.
    w.engine.time.timeScale = 0.5f;
    w.advance(1.0);
    EXPECT_NEAR(scaled->position().x, 1, 1e-3);
    EXPECT_NEAR(real->position().x, 2, 1e-6);
}

TEST_F(Tweens, PunchScaleWobblesAndReturnsToItsStart) {
    Object* o = w.create("o");
    // The y start of 2 differs from x, so returning to a fixed scale of 1 would fail the final
    // comparison.
    o->localScale = {1, 2, 1};
    tw::punchScale(o, {{"x", 0.5f}, {"y", 0.5f}, {"time", 1}, {"easeType", "easeOutBack"}});
    float largest = 0;
    // 59 of the 60 frames, leaving the tween one frame short of its end. The z axis was not named
    // and has to stay exactly 1 throughout, and x must swing by more than half of the 0.5 asked
    // for.
    for (int i = 0; i < 59; ++i) {
        w.step();
        largest = std::max(largest, std::fabs(o->localScale.x - 1));
        EXPECT_EQ(o->localScale.z, 1);
    }
    EXPECT_GT(largest, 0.25f);
    w.step();
    EXPECT_EQ(o->localScale, (Vec3{1, 2, 1}));
    EXPECT_FALSE(tw::isTweening(o));
}

TEST_F(Tweens, PathTweenPassesThroughEveryNode) {
    std::vector<Vec3> nodeAt = {{0, 0}, {2, 3}, {5, -1}, {6, 4}};
    Object* pathObj = w.create("Path");
    auto* path = pathObj->add<tw::TweenPath>();
    path->pathName = "star_path1";
    for (Vec3 p : nodeAt) {
        Object* n = w.create("node", pathObj);
        n->setPosition(p);
        path->nodes.emplace_back(n);
    }
    // Starting on the first node: three segments of one second each.
    Object* star = w.create("star");
    tw::moveTo(star, {{"path", "star_path1"}, {"time", 3}, {"easeType", "linear"}});
    // The straight distances between nodes are about 3.6, 5 and 5.1, yet one second reaches the
    // next node each time: with a linear ease, time is shared equally between segments, not by
    // length.
    for (int i = 1; i <= 3; ++i) {
        w.advance(1.0);
        SCOPED_TRACE(i);
        expectNear(star->position(), nodeAt[size_t(i)]);
    }
    EXPECT_FALSE(tw::isTweening(star));

    // Starting elsewhere: the path begins at the object, points in the path object's space.
    Object* offsetPath = w.create("Offset");
    offsetPath->localPosition = {10, 0};
    auto* pts = offsetPath->add<tw::TweenPath>();
    pts->pathName = "offset";
    // With the object at x = 10 these become (10, 0), (11, 1) and (12, 0) in the world. The kite's
    // own position goes in front, making three segments of one second.
    pts->points = {{0, 0}, {1, 1}, {2, 0}};
    Object* kite = w.create("kite");
    kite->localPosition = {0, -2};
    tw::moveTo(kite, {{"path", "offset"}, {"time", 3}, {"easeType", "linear"}});
    w.advance(1.0);
    expectNear(kite->position(), {10, 0});
    w.advance(1.0);
    expectNear(kite->position(), {11, 1});
    w.advance(1.0);
    expectNear(kite->position(), {12, 0});

    tw::moveTo(kite, {{"path", "nowhere"}});
    EXPECT_FALSE(tw::isTweening(kite));
    EXPECT_EQ(w.countLogged("no path named 'nowhere'"), 1);
}

TEST_F(Tweens, IdenticalRequestKeepsRunningAndADifferentOneReplacesIt) {
    // The loading bar of the splash: the same request arrives every frame.
    Object* bar = w.create("fill");
    bar->localScale = {0.2f, 1, 1};
    auto ask = [&](float x) {
        tw::scaleTo(bar, {{"x", x}, {"islocal", true}, {"time", 4.0f}, {"easeType", "easeOutCubic"}});
    };
    float last = bar->localScale.x;
    // 120 frames are half of the 4 s. Restarting on each request would also creep upward, since it
    // begins again from the current scale, but would reach only about 0.82. The 0.9 expected below
    // is what tells a kept tween from a restarted one.
    for (int i = 0; i < 120; ++i) {
        ask(1.0f);
        w.step();
        EXPECT_GT(bar->localScale.x, last);
        last = bar->localScale.x;
    }
    EXPECT_NEAR(bar->localScale.x, 0.2f + 0.8f * 0.875f, 1e-3);  // easeOutCubic(0.5)
    // Together 246 frames, a little past the 240 the tween needs, so the request also arrives
    // after the end and must leave the bar full.
    for (int i = 0; i < 126; ++i) {
        ask(1.0f);
        w.step();
    }
    EXPECT_NEAR(bar->localScale.x, 1.0f, 1e-6);

    // A different target starts over from where the object is.
    ask(0.5f);
    w.advance(2.0);
    EXPECT_NEAR(bar->localScale.x, 1.0f - 0.5f * 0.875f, 1e-3);
    // The new request took the place of the old one; two scale tweens on one object would fight
    // over the same axis.
    EXPECT_EQ(sys->count(), 1);
}

TEST_F(Tweens, StopPauseAndResumePerObjectAndKind) {
    Object* a = w.create("a");
    Object* b = w.create("b");
    a->add<Recorder>();
    tw::moveTo(a, {{"x", 2}, {"time", 1}, {"easeType", "linear"}, {"onComplete", "Done"}});
    tw::scaleTo(a, {{"x", 3}, {"time", 1}, {"easeType", "linear"}});
    tw::moveTo(b, {{"x", 2}, {"time", 1}, {"easeType", "linear"}});
    w.advance(0.5);

    // A paused tween counts as not running, yet it keeps its progress: x stays at 1 through the
    // next second.
    tw::pause(a);
    EXPECT_FALSE(tw::isTweening(a));
    w.advance(1.0);
    EXPECT_NEAR(a->position().x, 1, 1e-3);
    EXPECT_NEAR(b->position().x, 2, 1e-6);  // other objects go on

    tw::resume(a);
    // Ends one kind and leaves the other. The move then runs another 0.25 s and reaches 1.5, where
    // the stop without a kind ends it.
    tw::stop(a, tw::Kind::Scale);
    EXPECT_TRUE(tw::isTweening(a, tw::Kind::Move));
    EXPECT_FALSE(tw::isTweening(a, tw::Kind::Scale));
    w.advance(0.25);
    float scaleWhenStopped = a->localScale.x;
    tw::stop(a);
    w.advance(1.0);
    EXPECT_NEAR(a->position().x, 1.5f, 1e-3);
    EXPECT_EQ(a->localScale.x, scaleWhenStopped);
    EXPECT_TRUE(a->get<Recorder>()->calls.empty()) << "a stopped tween does not complete";
}

TEST_F(Tweens, OnCompleteRunsOnTheObjectOrOnTheCompletionTarget) {
    Object* mover = w.create("mover");
    Object* other = w.create("other");
    auto* mine = mover->add<Recorder>();
    auto* theirs = other->add<Recorder>();
    int callbacks = 0;
    tw::moveTo(mover, {{"x", 1}, {"time", 0.5f}, {"onComplete", "Done"}});
    tw::scaleTo(
        mover,
        {{"x", 2}, {"time", 0.5f}, {"onComplete", "Note"}, {"onCompleteTarget", other}, {"onCompleteParams", "grown"}});
    // Different kinds run side by side on one object, so this does not replace the move or the
    // scale above. It turns back every 0.2 s, and none of those turns may call Done.
    tw::rotateTo(mover, {{"z", 90}, {"time", 0.2f}, {"loopType", "pingPong"}, {"onComplete", "Done"}});
    tw::tweenLocalX(other, 3, 0.5f, tw::Ease::Linear, [&] { ++callbacks; });
    w.advance(0.5);
    EXPECT_EQ(mine->calls, (std::vector<std::string>{"Done"}));
    EXPECT_EQ(theirs->calls, (std::vector<std::string>{"Note grown"}));
    EXPECT_EQ(callbacks, 1);
    w.advance(2.0);
    EXPECT_EQ(mine->calls.size(), 1u) << "looping tweens never complete";
    EXPECT_EQ(callbacks, 1);

    // A completion target that is gone by then gets nothing, and nothing else does either.
    Object* gone = w.create("gone");
    gone->add<Recorder>();
    tw::moveTo(mover, {{"x", 5}, {"time", 0.5f}, {"onComplete", "Done"}, {"onCompleteTarget", gone}});
    // Destroyed while the tween is still running. The mover has a Done of its own, so an unchanged
    // call count shows that completion does not fall back to it.
    w.engine.destroy(gone);
    w.advance(1.0);
    EXPECT_EQ(mine->calls.size(), 1u);
}

TEST_F(Tweens, WorldSpaceUnlessIsLocal) {
    Object* parent = w.create("parent");
    // Offset, scale and rotation make world and local values differ: a world rotation of 90 under
    // this parent is a local rotation of 60.
    parent->localPosition = {10, 0};
    parent->localScale = {2, 2, 1};
    parent->localRotationZ = 30;
    Object* world = w.create("world", parent);
    Object* local = w.create("local", parent);
    tw::moveTo(world, {{"x", 1}, {"y", 2}, {"time", 0.5f}});
    tw::moveTo(local, {{"x", 1}, {"y", 2}, {"time", 0.5f}, {"islocal", true}});
    tw::rotateTo(world, {{"z", 90}, {"time", 0.5f}});
    tw::rotateTo(local, {{"z", 90}, {"time", 0.5f}, {"islocal", true}});
    w.advance(0.5);
    expectNear(world->position(), {1, 2});
    expectNear(local->localPosition, {1, 2});
    EXPECT_NEAR(world->rotationZ(), 90, 1e-3);
    EXPECT_NEAR(local->localRotationZ, 90, 1e-3);

    // Only the named axes are written: something else may move y meanwhile.
    tw::moveTo(world, {{"x", 3}, {"time", 0.5f}, {"easeType", "linear"}});
    // One frame puts the tween under way before y is changed, so a tween that had stored y at its
    // start would pull it back from 7.
    w.step();
    world->setPosition({world->position().x, 7});
    w.advance(0.5);
    expectNear(world->position(), {3, 7});
}

TEST_F(Tweens, EndWithTheirObjectAndIgnoreBadRequests) {
    Object* doomed = w.create("doomed");
    Object* hidden = w.create("hidden");
    Object* shown = w.create("shown");
    tw::moveTo(doomed, {{"x", 4}, {"time", 1}, {"loopType", "loop"}});
    tw::moveTo(shown, {{"x", 4}, {"time", 1}, {"easeType", "linear"}});
    hidden->setActive(false);
    tw::moveTo(hidden, {{"x", 4}, {"time", 1}, {"easeType", "linear"}});
    w.advance(0.5);
    EXPECT_EQ(hidden->localPosition.x, 0) << "waits while its object is hidden";
    w.engine.destroy(doomed);
    // Both switch at 0.5 s. The shown object halts at x = 2 and must not resume when reactivated,
    // while the hidden one begins its waiting tween from the start and reaches 2 half a second
    // later.
    shown->setActive(false);
    hidden->setActive(true);
    w.advance(0.5);
    EXPECT_NEAR(hidden->localPosition.x, 2, 1e-3);
    shown->setActive(true);
    w.advance(1.0);
    EXPECT_NEAR(shown->localPosition.x, 2, 1e-3) << "deactivating ends a running tween";
    EXPECT_EQ(sys->count(), 0);

    Object* none = nullptr;
    tw::moveTo(none, {{"x", 1}});
    tw::stop(none);
    EXPECT_FALSE(tw::isTweening(none));
    Object* o = w.create("o");
    // The unknown argument appears in this request and the next but is logged once, so a request
    // repeated each frame does not flood the log.
    tw::moveTo(o, {{"x", 1}, {"wobble", 3}, {"time", "soon"}, {"easeType", "easeOutWobble"}});
    tw::moveTo(o, {{"x", 2}, {"wobble", 3}});
    EXPECT_EQ(w.countLogged("unknown argument 'wobble'"), 1);
    EXPECT_EQ(w.countLogged("'time' should be a number"), 1);
    EXPECT_EQ(w.countLogged("unknown ease type 'easeOutWobble'"), 1);
    EXPECT_EQ(framesToFinish(o), 60) << "the bad time falls back to the default";
    // An argument that exists but does not apply to this kind is reported and leaves the scale
    // alone.
    tw::scaleTo(o, {{"position", Vec3{5, 5, 5}}, {"time", 0.1f}});
    w.advance(0.2);
    EXPECT_EQ(o->localScale, (Vec3{1, 1, 1}));
    EXPECT_EQ(w.countLogged("'position' does nothing for scaleTo"), 1);
}

}  // namespace
