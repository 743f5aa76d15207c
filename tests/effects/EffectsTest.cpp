#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "effects/ArrowEffect.h"
#include "effects/BlinkEffect.h"
#include "effects/ButtonEffect.h"
#include "effects/CloudEffect.h"
#include "effects/CloudMovement.h"
#include "effects/DownArrowEffect.h"
#include "effects/IndicatorEffect.h"
#include "effects/LeftArrowEffect.h"
#include "effects/PlayButtonTween.h"
#include "effects/Register.h"
#include "effects/Rotation.h"
#include "effects/RotationAnim.h"
#include "effects/ScaleBtnEffect.h"
#include "effects/ToAndFro.h"
#include "effects/punchScale.h"
#include "host/ui/Image.h"
#include "tests/FixtureWorld.h"

namespace {

struct EffectsWorld : fixtures::FixtureWorld {
    EffectsWorld() : FixtureWorld(host::testing::contentDir()) { game::effects::register_scripts(engine.registry()); }
};

enum class Reads { RotationZ, ScaleX, ScaleY, ScaleZ, X, Y };

float read(const host::Object& o, Reads what) {
    switch (what) {
        case Reads::RotationZ: return o.localRotationZ;
        case Reads::ScaleX: return o.localScale.x;
        case Reads::ScaleY: return o.localScale.y;
        case Reads::ScaleZ: return o.localScale.z;
        case Reads::X: return o.position().x;
        case Reads::Y: return o.position().y;
    }
    return 0;
}

// Every single-call effect, on an object at (1, 2) with scale 1 and no turn:
// what it shows after some seconds. The values follow from each call's
// arguments (target, time or speed, ease, loop kind) and the first turn.
TEST(Effects, SingleTweenCalls) {
    struct Sample {
        double at;  // seconds after the start
        float value;
    };
    struct Case {
        const char* effect;
        std::function<void(host::Object&)> add;
        Reads reads;
        std::vector<Sample> samples;
    };
    const std::vector<Case> cases = {
        // +5 at once, then to -5 at 45 degrees a second (0.222 s) and back.
        {"ButtonEffect",
         [](host::Object& o) { o.add<game::ButtonEffect>(); },
         Reads::RotationZ,
         {{0.111, 0}, {0.222, -5}, {0.333, 0}, {0.444, 5}}},
        // From +5 toward 15000 at 200 degrees a second.
        {"Rotation", [](host::Object& o) { o.add<game::Rotation>(); }, Reads::RotationZ, {{1, 205}, {10, 2005}}},
        // Clockwise at 65 degrees a second.
        {"RotationAnim", [](host::Object& o) { o.add<game::RotationAnim>(); }, Reads::RotationZ, {{1, -65}, {4, -260}}},
        // To 1.1 in 0.5 s (elastic ends on its target) and back.
        {"ScaleBtnEffect",
         [](host::Object& o) { o.add<game::ScaleBtnEffect>(); },
         Reads::ScaleX,
         {{0.5, 1.1f}, {1.0, 1}}},
        {"ScaleBtnEffect y", [](host::Object& o) { o.add<game::ScaleBtnEffect>(); }, Reads::ScaleY, {{0.5, 1.1f}}},
        // Linearly to (1.06, 1.06, 0) in 0.3 s and back.
        {"PlayButtonTween",
         [](host::Object& o) { o.add<game::PlayButtonTween>(); },
         Reads::ScaleX,
         {{0.15, 1.03f}, {0.3, 1.06f}, {0.6, 1}}},
        {"PlayButtonTween z",
         [](host::Object& o) { o.add<game::PlayButtonTween>(); },
         Reads::ScaleZ,
         {{0.3, 0}, {0.6, 1}}},
        // Width to 0.98 at 0.1 a second (0.2 s), height untouched.
        {"ArrowEffect",
         [](host::Object& o) { o.add<game::ArrowEffect>(); },
         Reads::ScaleX,
         {{0.1, 0.99f}, {0.2, 0.98f}, {0.4, 1}}},
        {"ArrowEffect y", [](host::Object& o) { o.add<game::ArrowEffect>(); }, Reads::ScaleY, {{0.1, 1}}},
        // 0.2 down (easeOutSine) in 0.5 s and back.
        {"DownArrowEffect",
         [](host::Object& o) { o.add<game::DownArrowEffect>(); },
         Reads::Y,
         {{0.5, 1.8f}, {1.0, 2}, {1.5, 1.8f}}},
        {"DownArrowEffect x", [](host::Object& o) { o.add<game::DownArrowEffect>(); }, Reads::X, {{0.25, 1}}},
        // 0.2 right and back.
        {"LeftArrowEffect", [](host::Object& o) { o.add<game::LeftArrowEffect>(); }, Reads::X, {{0.5, 1.2f}, {1.0, 1}}},
        // Linearly to world x 12.78 in 30 s and back.
        {"CloudMovement",
         [](host::Object& o) { o.add<game::CloudMovement>(); },
         Reads::X,
         {{15, 6.89f}, {30, 12.78f}, {45, 6.89f}, {60, 1}}},
        {"CloudMovement y", [](host::Object& o) { o.add<game::CloudMovement>(); }, Reads::Y, {{15, 2}}},
        // A wobble that is back at the start scale after each pass of `time`.
        {"punchScale",
         [](host::Object& o) {
             auto* p = o.add<game::punchScale>();
             p->x = p->y = 0.3f;
             p->time = 1;
         },
         Reads::ScaleX,
         {{1, 1}, {2, 1}}},
    };
    const float tolerance = 0.02f;
    for (const Case& c : cases) {
        EffectsWorld w;
        host::Object* o = w.create(c.effect);
        o->localPosition = {1, 2, 0};
        c.add(*o);
        w.step();  // the start, and the tween's first frame
        double elapsed = 1.0 / 60;
        for (const Sample& s : c.samples) {
            if (s.at > elapsed + 1e-6) {
                w.advance(s.at - elapsed);
                elapsed = s.at;
            }
            float tol = c.reads == Reads::RotationZ ? 1.5f : tolerance;  // a frame of a turn is up to 3.3 degrees
            EXPECT_NEAR(read(*o, c.reads), s.value, tol) << c.effect << " at " << s.at << " s";
        }
    }
}

// The wobble of punchScale does move the scale in between.
TEST(Effects, PunchScaleWobbles) {
    EffectsWorld w;
    host::Object* o = w.create("Joker");
    auto* p = o->add<game::punchScale>();
    p->x = p->y = 0.3f;
    p->time = 1;
    float most = 0;
    for (int i = 0; i < 60; ++i) {
        w.step();
        most = std::max(most, std::abs(o->localScale.x - 1));
    }
    EXPECT_GT(most, 0.1f);
}

// ToAndFro with time 1 and offsets (2, 0): out after 0.1 + 1 s, back at its
// start after 2.1 s, and the next swing starts from there.
TEST(Effects, ToAndFroSwingsOutAndBack) {
    EffectsWorld w;
    host::Object* o = w.create("Hint");
    o->localPosition = {-1, 0.5f, 0};
    auto* e = o->add<game::ToAndFro>();
    e->xAxis = 2;
    e->time = 1;
    w.step();
    w.advance(0.1);
    EXPECT_NEAR(o->position().x, -1, 0.05f);  // the pause before the swing
    w.advance(1.0);
    EXPECT_NEAR(o->position().x, 1, 0.05f);
    w.advance(1.0);
    EXPECT_NEAR(o->position().x, -1, 0.05f);
    EXPECT_NEAR(o->position().y, 0.5f, 0.001f);
    w.advance(0.6);
    EXPECT_NEAR(o->position().x, 0, 0.1f);  // half way out again
}

// IndicatorEffect swings between its spot and the offset for ever; with zero
// offsets it stays still.
TEST(Effects, IndicatorSwingsOrStaysStill) {
    for (float dy : {0.0f, 0.5f}) {
        EffectsWorld w;
        host::Object* o = w.create("Hint");
        auto* e = o->add<game::IndicatorEffect>();
        e->yAxis = dy;
        e->time = 0.6f;
        w.step();
        w.advance(0.1 + 0.6);
        EXPECT_NEAR(o->position().y, dy, 0.03f);
        w.advance(0.6);
        EXPECT_NEAR(o->position().y, 0, 0.03f);
        w.advance(0.6);
        EXPECT_NEAR(o->position().y, dy, 0.03f);
        EXPECT_EQ(o->position().x, 0);
    }
}

// CloudEffect drifts from where it stands to the end point in `time`, jumps
// back to the start point and drifts again.
TEST(Effects, CloudDriftsAndStartsAgain) {
    EffectsWorld w;
    host::Object* o = w.create("Cloud");
    o->localPosition = {2, 3, 0};
    auto* e = o->add<game::CloudEffect>();
    e->finalx = 10;
    e->finaly = 3;
    e->initialx = -10;
    e->initialy = 4;
    e->time = 8;
    w.step();
    w.advance(4);
    EXPECT_NEAR(o->position().x, 6, 0.1f);
    w.advance(4);
    EXPECT_NEAR(o->position().x, -10, 0.1f);
    EXPECT_NEAR(o->position().y, 4, 0.1f);
    w.advance(4);
    EXPECT_NEAR(o->position().x, 0, 0.15f);
    EXPECT_NEAR(o->position().y, 3.5f, 0.1f);
}

// BlinkEffect turns its image off and on after random waits under a second;
// two sparkles keep their own times.
TEST(Effects, SparklesBlinkEachInTheirOwnTime) {
    EffectsWorld w;
    host::Object* a = w.create("SparkleA");
    host::Object* b = w.create("SparkleB");
    auto* ia = a->add<host::Image>();
    auto* ib = b->add<host::Image>();
    a->add<game::BlinkEffect>();
    b->add<game::BlinkEffect>();
    w.step();
    EXPECT_EQ(ia->color.a, 0);
    int changesA = 0, differ = 0;
    float lastA = ia->color.a;
    for (int i = 0; i < 600; ++i) {
        w.step();
        if (ia->color.a != lastA) ++changesA;
        lastA = ia->color.a;
        if (ia->color.a != ib->color.a) ++differ;
        ASSERT_TRUE(ia->color.a == 0 || ia->color.a == 1);
        EXPECT_EQ(ia->color.r, 1);
    }
    EXPECT_GE(changesA, 10);  // waits of 0.5 s on average: about 20 changes in 10 s
    EXPECT_GT(differ, 30);
}

}  // namespace
