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
#include <algorithm>

#include "bench/FallingBodies.h"

namespace {

constexpr float kSpacing = 3.5f;
constexpr int kRows = 10;
constexpr float kFloorTop = 0;
constexpr float kFloorThickness = 1;

// 0.5..3 units, from a fixed sequence (the same in both runs).
host::Vec2 boxSize(int i) {
    unsigned h = unsigned(i) * 2654435761u;
    float a = float((h >> 8) % 1000) / 999.0f, b = float((h >> 18) % 1000) / 999.0f;
    return {0.5f + 2.5f * a, 0.5f + 2.5f * b};
}

}  // namespace

int main(int argc, char** argv) {
    return bench::runFallingBodies("falling_props", argc, argv, [](int n) {
        const int perRow = std::max(1, (n + kRows - 1) / kRows);
        const float floorWidth = float(perRow) * kSpacing + 20;
        auto position = [perRow](int i) {
            int row = i / perRow, col = i % perRow;
            return host::Vec2{(float(col) - float(perRow - 1) / 2.0f) * kSpacing,
                              kFloorTop + 2.5f + float(row) * kSpacing};
        };
        return bench::FallingLayout{
            {0, kFloorTop - kFloorThickness / 2}, {floorWidth, kFloorThickness}, position, boxSize};
    });
}
