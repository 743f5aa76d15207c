#pragma once
// The shared part of the falling-body benchmarks: N dynamic boxes over a
// static floor, either as scene objects (Rigidbody2D, BoxCollider2D and a
// script that counts its frames) run headless at 60 frames per second with
// 0.02 s physics steps, or (--bare) as the same bodies in a bare Box2D world
// stepped the same number of times. Each benchmark gives its own layout.
//
//   NAME --n N --frames F [--bare]
//
// The last line printed is us_per_frame=<mean>.
#include <functional>

#include "host/core/Math.h"

namespace bench {

struct FallingLayout {
    host::Vec2 floorCentre;
    host::Vec2 floorSize;
    std::function<host::Vec2(int)> position;  // of box i
    std::function<host::Vec2(int)> size;      // of box i
};

// Reads the command line (exit status 2 on a bad one), lets `layout` make the
// layout for the number of boxes, runs it and prints the figures.
int runFallingBodies(const char* name, int argc, char** argv, const std::function<FallingLayout(int n)>& layout);

}  // namespace bench
