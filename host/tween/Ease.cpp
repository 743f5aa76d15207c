/*
 * Turns the normalised time of a tween into progress, and converts ease and loop values to and
 * from their names. evaluate settles both ends of the range itself and hands curve just the times
 * strictly between 0 and 1, so a formula may miss 0 or 1 slightly at its ends. The name lookups
 * use the enum value as an index into a name table, so tables and enums must keep the same order.
 */
#include "host/tween/Ease.h"

#include <strings.h>
#include <array>
#include <cmath>

namespace host::tween {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Four parabolas of equal steepness that meet at height 1. Since n equals d * d, the first reaches
// n / (d * d) = 1 at t = 1 / d; the second dips to 0.75 at t = 1.5 / d and is back at 1 at t = 2 /
// d.
double outBounce(double t) {
    constexpr double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

// Elastic curves with period p and no extra amplitude (phase shift p / 4).
double inElastic(double t, double p) {
    double s = p / 4;
    t -= 1;
    return -(std::pow(2.0, 10 * t) * std::sin((t - s) * 2 * kPi / p));
}

// At t = 0 the sine is sin(-pi / 2) = -1, so the added 1 makes the curve start at 0.
double outElastic(double t, double p) {
    double s = p / 4;
    return std::pow(2.0, -10 * t) * std::sin((t - s) * 2 * kPi / p) + 1;
}

// Needs t within 0..1, or the square roots and the fractional power in Spring would get negative
// input. The InOut cases double t to pick a half, and the power curves then subtract 2 so that the
// second half runs from -1 to 0: EaseInOutCubic at 0.75 gives 1.5, then -0.5, then 0.5 * (-0.125 +
// 2) = 0.9375.
double curve(Ease e, double t) {
    constexpr double back = 1.70158;
    switch (e) {
        case Ease::Linear: return t;
        case Ease::Spring:
            return (std::sin(t * kPi * (0.2 + 2.5 * t * t * t)) * std::pow(1 - t, 2.2) + t) * (1 + 1.2 * (1 - t));
        case Ease::EaseInQuad: return t * t;
        case Ease::EaseOutQuad: return -t * (t - 2);
        case Ease::EaseInOutQuad: t *= 2; return t < 1 ? 0.5 * t * t : -0.5 * ((t - 1) * (t - 3) - 1);
        case Ease::EaseInCubic: return t * t * t;
        case Ease::EaseOutCubic: t -= 1; return t * t * t + 1;
        case Ease::EaseInOutCubic:
            t *= 2;
            if (t < 1) return 0.5 * t * t * t;
            t -= 2;
            return 0.5 * (t * t * t + 2);
        case Ease::EaseInQuart: return t * t * t * t;
        case Ease::EaseOutQuart: t -= 1; return -(t * t * t * t - 1);
        case Ease::EaseInOutQuart:
            t *= 2;
            if (t < 1) return 0.5 * t * t * t * t;
            t -= 2;
            return -0.5 * (t * t * t * t - 2);
        case Ease::EaseInQuint: return t * t * t * t * t;
        case Ease::EaseOutQuint: t -= 1; return t * t * t * t * t + 1;
        case Ease::EaseInOutQuint:
            t *= 2;
            if (t < 1) return 0.5 * t * t * t * t * t;
            t -= 2;
            return 0.5 * (t * t * t * t * t + 2);
        case Ease::EaseInSine: return 1 - std::cos(t * kPi / 2);
        case Ease::EaseOutSine: return std::sin(t * kPi / 2);
        case Ease::EaseInOutSine: return -0.5 * (std::cos(kPi * t) - 1);
        case Ease::EaseInExpo: return std::pow(2.0, 10 * (t - 1));
        case Ease::EaseOutExpo: return 1 - std::pow(2.0, -10 * t);
        case Ease::EaseInOutExpo:
            t *= 2;
            return t < 1 ? 0.5 * std::pow(2.0, 10 * (t - 1)) : 0.5 * (2 - std::pow(2.0, -10 * (t - 1)));
        case Ease::EaseInCirc: return -(std::sqrt(1 - t * t) - 1);
        case Ease::EaseOutCirc: t -= 1; return std::sqrt(1 - t * t);
        case Ease::EaseInOutCirc:
            t *= 2;
            if (t < 1) return -0.5 * (std::sqrt(1 - t * t) - 1);
            t -= 2;
            return 0.5 * (std::sqrt(1 - t * t) + 1);
        case Ease::EaseInBounce: return 1 - outBounce(1 - t);
        case Ease::EaseOutBounce: return outBounce(t);
        case Ease::EaseInOutBounce:
            return t < 0.5 ? 0.5 * (1 - outBounce(1 - 2 * t)) : 0.5 * outBounce(2 * t - 1) + 0.5;
        case Ease::EaseInBack: return t * t * ((back + 1) * t - back);
        case Ease::EaseOutBack: t -= 1; return t * t * ((back + 1) * t + back) + 1;
        case Ease::EaseInOutBack: {
            // Each half is scaled by 0.5, so the constant is enlarged to keep the overshoot near
            // 0.1, as in the one-sided back curves.
            double s = back * 1.525;
            t *= 2;
            if (t < 1) return 0.5 * (t * t * ((s + 1) * t - s));
            t -= 2;
            return 0.5 * (t * t * ((s + 1) * t + s) + 2);
        }
        case Ease::EaseInElastic: return inElastic(t, 0.3);
        case Ease::EaseOutElastic: return outElastic(t, 0.3);
        case Ease::EaseInOutElastic:
            t *= 2;
            return t < 1 ? 0.5 * inElastic(t, 0.45) : 0.5 * (outElastic(t - 1, 0.45) - 1) + 1;
    }
    // Reached for a value outside the enum, which then behaves as linear.
    return t;
}

constexpr std::array<const char*, 32> kEaseNames = {
    "linear",         "spring",           "easeInQuad",  "easeOutQuad",  "easeInOutQuad",  "easeInCubic",
    "easeOutCubic",   "easeInOutCubic",   "easeInQuart", "easeOutQuart", "easeInOutQuart", "easeInQuint",
    "easeOutQuint",   "easeInOutQuint",   "easeInSine",  "easeOutSine",  "easeInOutSine",  "easeInExpo",
    "easeOutExpo",    "easeInOutExpo",    "easeInCirc",  "easeOutCirc",  "easeInOutCirc",  "easeInBounce",
    "easeOutBounce",  "easeInOutBounce",  "easeInBack",  "easeOutBack",  "easeInOutBack",  "easeInElastic",
    "easeOutElastic", "easeInOutElastic",
};
// Catches an ease added without a name; it compares the count, not the order.
static_assert(kEaseNames.size() == size_t(Ease::EaseInOutElastic) + 1);

constexpr std::array<const char*, 3> kLoopNames = {"none", "loop", "pingPong"};

bool sameText(std::string_view a, const char* b) {
    // A string_view need not end in a zero byte, so equal lengths are required first and then
    // bound the comparison.
    std::string_view bv(b);
    return a.size() == bv.size() && strncasecmp(a.data(), b, a.size()) == 0;
}

}  // namespace

float evaluate(Ease ease, float t) {
    if (!(t > 0)) return 0;  // also NaN
    if (t >= 1) return 1;
    return float(curve(ease, double(t)));
}

float punch(float t) {
    // The formula leaves a small remainder at t = 1, hence the explicit 0. A quarter period in, at
    // t = 0.075, the result is 2^-0.75, about 0.59.
    if (!(t > 0) || t >= 1) return 0;
    constexpr double period = 0.3;
    return float(std::pow(2.0, -10.0 * t) * std::sin(double(t) * 2 * kPi / period));
}

std::optional<Ease> easeFromName(std::string_view n) {
    for (size_t i = 0; i < kEaseNames.size(); ++i)
        if (sameText(n, kEaseNames[i])) return Ease(i);
    return std::nullopt;
}

std::optional<Loop> loopFromName(std::string_view n) {
    for (size_t i = 0; i < kLoopNames.size(); ++i)
        if (sameText(n, kLoopNames[i])) return Loop(i);
    return std::nullopt;
}

const char* name(Ease ease) {
    auto i = size_t(ease);
    // A negative value wraps to a huge index, so this one test covers both ends.
    return i < kEaseNames.size() ? kEaseNames[i] : "linear";
}

const char* name(Loop loop) {
    auto i = size_t(loop);
    return i < kLoopNames.size() ? kLoopNames[i] : "none";
}

// The argument just selects the overload; the span views a constant table and stays valid for the
// whole run.
std::span<const char* const> enumNames(Ease) { return kEaseNames; }
std::span<const char* const> enumNames(Loop) { return kLoopNames; }

}  // namespace host::tween
