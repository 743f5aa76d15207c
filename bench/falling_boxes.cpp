// Falling boxes: the cost of a frame with N dynamic boxes that are scene
// objects (Rigidbody2D, BoxCollider2D and a script that counts its frames),
// headless at 60 frames per second with 0.02 s physics steps. With --bare the
// same bodies are stepped in a bare Box2D world, with the same number of steps.
//
//   falling_boxes --n N --frames F [--bare]
//
// Boxes are 0.08 m wide, in rows of 100, 0.1 m apart, the first row at y = 0;
// the floor is 100 m wide and 0.2 m thick, its top 10 m below the origin.
// The last line printed is us_per_frame=<mean>.
#include "bench/FallingBodies.h"

namespace {

constexpr float kBoxSize = 0.08f;
constexpr float kSpacing = 0.1f;
constexpr int kPerRow = 100;
constexpr float kFloorTop = -10;
constexpr float kFloorWidth = 100;
constexpr float kFloorThickness = 0.2f;

host::Vec2 boxPosition(int i) {
    int row = i / kPerRow, col = i % kPerRow;
    return {(float(col) - (kPerRow - 1) / 2.0f) * kSpacing, float(row) * kSpacing};
}

}  // namespace

int main(int argc, char** argv) {
    return bench::runFallingBodies("falling_boxes", argc, argv, [](int) {
        return bench::FallingLayout{
            {0, kFloorTop - kFloorThickness / 2}, {kFloorWidth, kFloorThickness}, boxPosition, [](int) {
                return host::Vec2{kBoxSize, kBoxSize};
            }};
    });
}
