/*
 * Times boxes falling onto a static floor, built from one layout either as scene objects or
 * directly in Box2D. runFallingBodies parses the arguments, asks the caller for a layout of n
 * boxes and passes it to runScene or runBare. Each builds its whole world before starting the
 * clock, returns the microseconds of the frame loop alone and hands back its physics step count
 * through a reference. The printed step counts let a reader check that the two modes are
 * comparable.
 */
#include "bench/FallingBodies.h"

#include <box2d/box2d.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host/physics/PhysicsSystem.h"
#include "host/testing/World.h"

namespace bench {

namespace {

constexpr double kFrame = 1.0 / 60.0;

class FrameCounter : public host::Script {
public:
    long frames = 0;
    void onUpdate() override { ++frames; }
};

using Clock = std::chrono::steady_clock;

double runScene(const FallingLayout& l, int n, int frames, long& steps) {
    host::testing::World w;
    w.engine.log.enabled = false;
    host::registerPhysicsClasses(w.engine.registry());
    w.registerClass<FrameCounter>("FrameCounter");
    auto* physics = w.engine.system<host::PhysicsSystem>();
    if (!physics) physics = w.engine.addSystem(std::make_unique<host::PhysicsSystem>(w.engine));

    host::Object* floor = w.create("Floor");
    floor->localPosition = host::Vec3(l.floorCentre);
    floor->add<host::BoxCollider2D>()->size = l.floorSize;
    std::vector<FrameCounter*> counters;
    for (int i = 0; i < n; ++i) {
        host::Object* o = w.create("Box" + std::to_string(i));
        o->localPosition = host::Vec3(l.position(i));
        o->add<host::Rigidbody2D>();
        o->add<host::BoxCollider2D>()->size = l.size(i);
        counters.push_back(o->add<FrameCounter>());
    }
    physics->syncTransforms();  // bodies and fixtures exist before timing, as in the bare run

    // The count may already be above zero here, so the difference keeps only the steps of the
    // timed frames.
    long before = physics->stepCount();
    auto t0 = Clock::now();
    w.step(frames);
    auto t1 = Clock::now();
    steps = physics->stepCount() - before;

    long counted = 0;
    for (auto* c : counters) counted += c->frames;
    std::printf("script_frames=%ld\n", counted);
    return std::chrono::duration<double, std::micro>(t1 - t0).count();
}

double runBare(const FallingLayout& l, int n, int frames, long& steps) {
    b2World world(b2Vec2(0, host::PhysicsSystem::kGravity));
    world.SetContinuousPhysics(false);  // as the physics system runs it
    // A b2BodyDef is static unless its type is set, so the floor never falls and can take density
    // 0.
    b2BodyDef floorDef;
    floorDef.position = {l.floorCentre.x, l.floorCentre.y};
    b2PolygonShape floorShape;
    // SetAsBox takes half extents: a floor 0.2 thick passes 0.1.
    floorShape.SetAsBox(l.floorSize.x / 2, l.floorSize.y / 2);
    world.CreateBody(&floorDef)->CreateFixture(&floorShape, 0);

    for (int i = 0; i < n; ++i) {
        host::Vec2 size = l.size(i);
        b2PolygonShape boxShape;
        boxShape.SetAsBox(size.x / 2, size.y / 2);
        b2FixtureDef fd;
        fd.shape = &boxShape;
        // A box of 0.08 by 0.08 has area 0.0064, so its density becomes 156.25.
        fd.density = 1 / (size.x * size.y);  // mass 1, like a Rigidbody2D
        fd.friction = 0.4f;
        b2BodyDef def;
        def.type = b2_dynamicBody;
        host::Vec2 p = l.position(i);
        def.position = {p.x, p.y};
        world.CreateBody(&def)->CreateFixture(&fd);
    }

    // The engine's fixed-step clock: a step for every 0.02 s of frame time.
    const double fixed = double(host::Time::fixedDeltaTime);
    double accumulator = 0;
    steps = 0;
    auto t0 = Clock::now();
    for (int f = 0; f < frames; ++f) {
        accumulator += kFrame;
        // The first frame brings the accumulator to 0.0167 and runs no step; the second brings it
        // to 0.0333, runs one and carries 0.0133 over. 300 frames, or 5 s, thus give 250 steps.
        // The 1e-9 lets a sum that rounding left just short of a step still count in its own
        // frame.
        while (accumulator + 1e-9 >= fixed) {
            accumulator -= fixed;
            world.Step(host::Time::fixedDeltaTime, host::PhysicsSystem::kVelocityIterations,
                       host::PhysicsSystem::kPositionIterations);
            ++steps;
        }
    }
    auto t1 = Clock::now();
    return std::chrono::duration<double, std::micro>(t1 - t0).count();
}

}  // namespace

int runFallingBodies(const char* name, int argc, char** argv, const std::function<FallingLayout(int n)>& layout) {
    auto usage = [&] {
        std::fprintf(stderr, "usage: %s --n N --frames F [--bare]\n", name);
        return 2;
    };
    int n = 1000, frames = 300;
    bool bare = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--bare")) {
            bare = true;
        } else if (!std::strcmp(argv[i], "--n") && i + 1 < argc) {
            n = std::atoi(argv[++i]);
        } else if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) {
            frames = std::atoi(argv[++i]);
        } else {
            // Also reached when --n or --frames comes last, with no value after it.
            return usage();
        }
    }
    // Zero boxes is accepted and times the floor alone; zero frames is not, since the mean below
    // divides by it.
    if (n < 0 || frames <= 0) return usage();

    FallingLayout l = layout(n);
    long steps = 0;
    double us = bare ? runBare(l, n, frames, steps) : runScene(l, n, frames, steps);
    std::printf("mode=%s n=%d frames=%d steps=%ld total_ms=%.1f\n", bare ? "bare" : "scene", n, frames, steps,
                us / 1000);
    std::printf("us_per_frame=%.1f\n", us / frames);
    return 0;
}

}  // namespace bench
