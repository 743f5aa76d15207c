/*
 * Steps particle systems through short, exact timelines and checks how many particles live and
 * whether the emitter counts as playing, which are separate things. make() gives a one-shot burst
 * of 7 with a 0.3 s lifetime and a 0.5 s duration, and the tests change only the fields they need
 * before calling play().
 */
#include <gtest/gtest.h>

#include "tests/host/anim/AnimKit.h"

using namespace host;

namespace {

struct CountingPainter : Painter {
    int quads = 0;
    void triangles(const AssetRef<Texture>& texture, std::span<const Vertex> v, Color) override {
        // Two triangles make a quad, hence 6 vertices. Each particle has to arrive in a call of
        // its own with a texture: seven sent as one batch of 42 vertices would count as none.
        if (texture && v.size() == 6) ++quads;
    }
    void pushClip(Rect) override {}
    void popClip() override {}
};

struct Particles : ::testing::Test {
    animkit::AnimWorld w;
    ParticleSystem* make(const char* name, Object* parent = nullptr) {
        auto* p = w.create(name, parent)->add<ParticleSystem>();
        p->stop();  // it played on awake: the fields below are set after it became live
        p->emissionRate = 0;
        p->burstCount = 7;
        p->startLifetime = 0.3f;
        p->duration = 0.5f;
        p->loop = false;
        return p;
    }
};

TEST_F(Particles, BurstsPlayStopAndIsPlaying) {
    ParticleSystem* p = make("Fx");
    EXPECT_FALSE(p->isPlaying());
    p->play();
    EXPECT_TRUE(p->isPlaying());
    w.step();
    EXPECT_EQ(p->particleCount(), 7);
    CountingPainter painter;
    p->draw(painter);
    EXPECT_EQ(painter.quads, 7);
    // Past the 0.3 s lifetime but short of the 0.5 s duration; the next 0.2 s passes that as well.
    w.advance(0.35);
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_TRUE(p->isPlaying()) << "until the end of its duration";
    w.advance(0.2);
    EXPECT_FALSE(p->isPlaying());

    p->loop = true;
    p->startLifetime = 5;
    p->play();
    w.step();
    EXPECT_EQ(p->particleCount(), 7);
    // The cycle restarts once, at 0.5 s, and adds 7 to the 7 that live for 5 s.
    w.advance(0.55);
    EXPECT_EQ(p->particleCount(), 14) << "one burst per cycle";
    p->stop();
    EXPECT_FALSE(p->isPlaying());
    w.advance(1);
    EXPECT_EQ(p->particleCount(), 14) << "particles in flight live out; no new ones";
}

TEST_F(Particles, EmissionRateGravityAndChildren) {
    ParticleSystem* parent = make("Shower");
    ParticleSystem* child = make("Drops", parent->gameObject());
    child->burstCount = 0;
    child->emissionRate = 30;
    child->startLifetime = 10;
    child->loop = true;
    child->gravityModifier = 1;
    child->startSpeed = 0;
    parent->play();
    EXPECT_TRUE(child->isPlaying()) << "play reaches the children";
    w.advance(1);
    // 30 per second for one second, with no burst and a lifetime too long for any to die.
    EXPECT_NEAR(child->particleCount(), 30, 1);
    EXPECT_LT(child->particles().front().position.y, -3) << "a second of gravity";
    parent->stop();
    EXPECT_FALSE(child->isPlaying());
}

TEST_F(Particles, DeactivatingStopsAndClearsAndPlayOnAwakeRestarts) {
    ParticleSystem* p = make("Fx");
    p->play();
    w.step();
    ASSERT_EQ(p->particleCount(), 7);
    p->gameObject()->setActive(false);
    EXPECT_FALSE(p->isPlaying());
    // Unlike stop(), deactivating also removes the particles in flight.
    EXPECT_EQ(p->particleCount(), 0);
    p->play();
    EXPECT_FALSE(p->isPlaying()) << "an inactive emitter cannot play";
    p->gameObject()->setActive(true);
    // make() leaves playOnAwake at its default. The play() refused above must leave nothing
    // pending, since one burst of 7 follows, not two.
    EXPECT_TRUE(p->isPlaying()) << "playOnAwake";
    w.step();
    EXPECT_EQ(p->particleCount(), 7);
}

}  // namespace
