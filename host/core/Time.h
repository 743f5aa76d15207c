#pragma once
// The engine's clocks. Scaled time follows timeScale; unscaled (real) time is
// the wall clock in the window and a simulated clock headless.

namespace host {

struct Time {
    static constexpr float fixedDeltaTime = 0.02f;

    float time = 0;               // scaled seconds since start-up
    float deltaTime = 0;          // scaled seconds of this frame (fixedDeltaTime inside a physics step)
    float unscaledTime = 0;       // real seconds since start-up
    float unscaledDeltaTime = 0;  // real seconds of this frame
    float fixedTime = 0;          // scaled time of the last physics step
    float timeScale = 1;
    long frameCount = 0;
    bool inFixedStep = false;

    // Double-precision clocks the scheduler compares against; the float fields
    // above are what scripts read.
    double timeD = 0;
    double unscaledD = 0;
};

}  // namespace host
