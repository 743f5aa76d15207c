#pragma once
// Ease curves and loop kinds of the tween facility.
//
// An ease maps the normalised time t (0..1) of a tween to its progress: 0 at
// the start, 1 at the end; back, elastic and spring curves overshoot in
// between. Every curve returns exactly 0 at t <= 0 and exactly 1 at t >= 1.
// Names are the ones scripts and content write: "linear", "spring",
// "easeInQuad", "easeOutQuad", "easeInOutQuad", ... for Quad, Cubic, Quart,
// Quint, Sine, Expo, Circ, Bounce, Back and Elastic. Names match without
// regard to case.
#include <optional>
#include <span>
#include <string_view>

namespace host::tween {

enum class Ease {
    Linear,
    Spring,
    EaseInQuad,
    EaseOutQuad,
    EaseInOutQuad,
    EaseInCubic,
    EaseOutCubic,
    EaseInOutCubic,
    EaseInQuart,
    EaseOutQuart,
    EaseInOutQuart,
    EaseInQuint,
    EaseOutQuint,
    EaseInOutQuint,
    EaseInSine,
    EaseOutSine,
    EaseInOutSine,
    EaseInExpo,
    EaseOutExpo,
    EaseInOutExpo,
    EaseInCirc,
    EaseOutCirc,
    EaseInOutCirc,
    EaseInBounce,
    EaseOutBounce,
    EaseInOutBounce,
    EaseInBack,
    EaseOutBack,
    EaseInOutBack,
    EaseInElastic,
    EaseOutElastic,
    EaseInOutElastic,
};

enum class Loop { None, Loop, PingPong };

// Progress of `ease` at normalised time `t`.
float evaluate(Ease ease, float t);

// The punch curve: a decaying oscillation that starts and ends at 0 and
// peaks near 1 early on. A punch tween adds amount × punch(t) to its start value.
float punch(float t);

std::optional<Ease> easeFromName(std::string_view name);
std::optional<Loop> loopFromName(std::string_view name);
const char* name(Ease ease);
const char* name(Loop loop);

// Names by enum value, so content fields of these types read and write names.
std::span<const char* const> enumNames(Ease);
std::span<const char* const> enumNames(Loop);

}  // namespace host::tween
