// Falling props at the game's own scale: the cost of a frame with N dynamic
// boxes of 0.5 to 3 world units (the size of the rooms' props and characters)
// that are scene objects (Rigidbody2D, BoxCollider2D and a script that counts
// its frames), headless at 60 frames per second with 0.02 s physics steps.
// With --bare the same bodies are stepped in a bare Box2D world, with the same
// number of steps.
//
//   falling_props --n N --frames F [--bare]
//
// The boxes stand in 10 rows of N/10, 3.5 units apart, the first row 1 unit
// above the floor, so each column falls into a stack of ten whatever N is;
// their sizes repeat a fixed sequence. The floor is as wide as the rows and
// 1 unit thick, its top at y = 0. The last line printed is us_per_frame=<mean>.
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "host/physics/PhysicsSystem.h"
#include "host/testing/World.h"

namespace {

constexpr float kSpacing = 3.5f;
constexpr int kRows = 10;
constexpr float kFloorTop = 0;
constexpr float kFloorThickness = 1;
constexpr double kFrame = 1.0 / 60.0;
int kPerRow = 100;
float kFloorWidth = 400;

// 0.5..3 units, from a fixed sequence (the same in both runs).
host::Vec2 boxSize(int i) {
    unsigned h = unsigned(i) * 2654435761u;
    float a = float((h >> 8) % 1000) / 999.0f, b = float((h >> 18) % 1000) / 999.0f;
    return {0.5f + 2.5f * a, 0.5f + 2.5f * b};
}

class FrameCounter : public host::Script {
public:
    long frames = 0;
    void onUpdate() override { ++frames; }
};

host::Vec2 boxPosition(int i) {
    int row = i / kPerRow, col = i % kPerRow;
    return {(float(col) - float(kPerRow - 1) / 2.0f) * kSpacing, kFloorTop + 2.5f + float(row) * kSpacing};
}

using Clock = std::chrono::steady_clock;

double runScene(int n, int frames, long& steps) {
    host::testing::World w;
    w.engine.log.enabled = false;
    host::registerPhysicsClasses(w.engine.registry());
    w.registerClass<FrameCounter>("FrameCounter");
    auto* physics = w.engine.system<host::PhysicsSystem>();
    if (!physics) physics = w.engine.addSystem(std::make_unique<host::PhysicsSystem>(w.engine));

    host::Object* floor = w.create("Floor");
    floor->localPosition = {0, kFloorTop - kFloorThickness / 2, 0};
    floor->add<host::BoxCollider2D>()->size = {kFloorWidth, kFloorThickness};
    std::vector<FrameCounter*> counters;
    for (int i = 0; i < n; ++i) {
        host::Object* o = w.create("Box" + std::to_string(i));
        o->localPosition = host::Vec3(boxPosition(i));
        o->add<host::Rigidbody2D>();
        o->add<host::BoxCollider2D>()->size = boxSize(i);
        counters.push_back(o->add<FrameCounter>());
    }
    physics->syncTransforms();  // bodies and fixtures exist before timing, as in the bare run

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

double runBare(int n, int frames, long& steps) {
    b2World world(b2Vec2(0, host::PhysicsSystem::kGravity));
    world.SetContinuousPhysics(false);  // as the physics system runs it
    b2BodyDef floorDef;
    floorDef.position = {0, kFloorTop - kFloorThickness / 2};
    b2PolygonShape floorShape;
    floorShape.SetAsBox(kFloorWidth / 2, kFloorThickness / 2);
    world.CreateBody(&floorDef)->CreateFixture(&floorShape, 0);

    for (int i = 0; i < n; ++i) {
        host::Vec2 size = boxSize(i);
        b2PolygonShape boxShape;
        boxShape.SetAsBox(size.x / 2, size.y / 2);
        b2FixtureDef fd;
        fd.shape = &boxShape;
        fd.density = 1 / (size.x * size.y);  // mass 1, like a Rigidbody2D
        fd.friction = 0.4f;
        b2BodyDef def;
        def.type = b2_dynamicBody;
        host::Vec2 p = boxPosition(i);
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

int usage() {
    std::fprintf(stderr, "usage: falling_props --n N --frames F [--bare]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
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
            return usage();
        }
    }
    if (n < 0 || frames <= 0) return usage();
    kPerRow = std::max(1, (n + kRows - 1) / kRows);
    kFloorWidth = float(kPerRow) * kSpacing + 20;

    long steps = 0;
    double us = bare ? runBare(n, frames, steps) : runScene(n, frames, steps);
    std::printf("mode=%s n=%d frames=%d steps=%ld total_ms=%.1f\n", bare ? "bare" : "scene", n, frames, steps,
                us / 1000);
    std::printf("us_per_frame=%.1f\n", us / frames);
    return 0;
}
