// make_sounds: renders every sound clip of the game into content/audio.
//
// Every clip is synthesised here from a fixed recipe with fixed random seeds, so running the tool
// again writes byte-identical files. The spoken numbers and letters are the one exception: espeak-ng
// speaks them (when it is installed), and this tool trims, resamples and levels its output.
//
// Output: mono Ogg Vorbis (VBR quality 0.4), 44100 Hz; the two loops are 22050 Hz.
// Levels: peaks at -3 dBFS (a little lower where a steady tone would otherwise be loud), short
// fades on every one-shot, no fades on the loop (it is rendered circularly, so it has no seam).
//
// Usage: make_sounds [--out DIR] [--no-speech] [--check-only]
//        make_sounds --encode FILE.wav...
//   --out DIR      output folder (default: content/audio)
//   --no-speech    do not run espeak-ng; spoken clips already in DIR are kept and checked
//   --check-only   write nothing, only check the clips in DIR
//   --encode       encode each 16-bit mono PCM WAV given as FILE.ogg beside it (the WAV is kept)
// After writing, the tool reads every clip back and checks format, peak and length; the exit
// status is 0 only when all clips are present and within their limits.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iostream>
#include <iterator>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <tuple>
#include <utility>
#include <vector>

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include "host/core/DurableFile.h"

namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------------------------------------
// Basic signal helpers

constexpr int kRate = 44100;
constexpr int kMusicRate = kRate / 2;
constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

using Buffer = std::vector<double>;

std::size_t samples_for(double seconds) {
    return seconds <= 0.0 ? 0 : static_cast<std::size_t>(std::lround(seconds * kRate));
}

double time_of(std::size_t index) { return static_cast<double>(index) / kRate; }

Buffer silence(double seconds) { return Buffer(samples_for(seconds), 0.0); }

// xorshift64*: small and identical on every platform, which the std distributions are not.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}

    std::uint64_t next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 0x2545F4914F6CDD1Dull;
    }
    double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    double bipolar() { return 2.0 * uniform() - 1.0; }
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

private:
    std::uint64_t state_;
};

// Calls f(t) once per sample of a clip `seconds` long.
template <class F>
Buffer render(double seconds, F&& f) {
    Buffer out(samples_for(seconds));
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = f(time_of(i));
    return out;
}

// Adds `src` into `dst` from `at_seconds` on; whatever runs past the end of `dst` is dropped.
void mix(Buffer& dst, const Buffer& src, double at_seconds, double gain = 1.0) {
    const std::size_t offset = samples_for(at_seconds);
    for (std::size_t i = 0; i < src.size() && offset + i < dst.size(); ++i) dst[offset + i] += gain * src[i];
}

double peak_of(const Buffer& b) {
    double peak = 0.0;
    for (double x : b) peak = std::max(peak, std::abs(x));
    return peak;
}

double lerp(double a, double b, double x) { return a + (b - a) * x; }
double clamp01(double x) { return std::clamp(x, 0.0, 1.0); }
double smooth01(double x) {
    const double c = clamp01(x);
    return 0.5 - 0.5 * std::cos(kPi * c);
}

// Exponential decay from t = 0; silent before.
double decay(double t, double tau) { return t < 0.0 ? 0.0 : std::exp(-t / tau); }

// Smooth attack of `attack` seconds, then exponential decay.
double hit(double t, double attack, double tau) {
    if (t < 0.0) return 0.0;
    if (t < attack) return smooth01(t / attack);
    return std::exp(-(t - attack) / tau);
}

// 1 between start and end, with raised-cosine fades inside that span; 0 outside.
double gate(double t, double start, double end, double fade_in, double fade_out) {
    if (t <= start || t >= end) return 0.0;
    return smooth01((t - start) / fade_in) * smooth01((end - t) / fade_out);
}

// A sin^2 bump from start to end, 1 at the middle.
double hump(double t, double start, double end) {
    if (t <= start || t >= end) return 0.0;
    const double s = std::sin(kPi * (t - start) / (end - start));
    return s * s;
}

// Exponential glide from `from` to `to` between t0 and t1 (pitch moves evenly in octaves).
double glide(double t, double t0, double t1, double from, double to) {
    const double x = clamp01((t - t0) / (t1 - t0));
    return from * std::pow(to / from, x);
}

double sine(double phase) { return std::sin(kTwoPi * phase); }

// A rounded square wave: brighter than a sine, without the buzz of a true square.
double soft_square(double phase, double hardness = 3.0) {
    return std::tanh(hardness * sine(phase)) / std::tanh(hardness);
}

double midi_hz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Phase accumulator in cycles, wrapped to [0, 1).
class Phase {
public:
    double advance(double freq) {
        value_ += freq / kRate;
        value_ -= std::floor(value_);
        return value_;
    }
    double value() const { return value_; }

private:
    double value_ = 0.0;
};

// Topology-preserving state-variable filter: stays stable while its cutoff moves every sample.
class Svf {
public:
    struct Out {
        double low, band, high;
    };
    Out step(double x, double cutoff, double q) {
        const double f = std::clamp(cutoff, 10.0, 0.45 * kRate);
        const double g = std::tan(kPi * f / kRate);
        const double k = 1.0 / q;
        const double a1 = 1.0 / (1.0 + g * (g + k));
        const double a2 = g * a1;
        const double a3 = g * a2;
        const double v3 = x - ic2_;
        const double v1 = a1 * ic1_ + a2 * v3;
        const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        return {v2, v1, x - k * v1 - v2};
    }
    double low(double x, double cutoff, double q = 0.7071) { return step(x, cutoff, q).low; }
    double high(double x, double cutoff, double q = 0.7071) { return step(x, cutoff, q).high; }
    // Band-pass with unity gain at the centre frequency.
    double band(double x, double centre, double q) { return step(x, centre, q).band / q; }

private:
    double ic1_ = 0.0;
    double ic2_ = 0.0;
};

void lowpass(Buffer& b, double cutoff, double q = 0.7071) {
    Svf f;
    for (double& x : b) x = f.low(x, cutoff, q);
}

// A struck resonant body: each mode rings as one exponentially decaying sine.
struct Mode {
    double freq;
    double amp;
    double tau;
};

void strike(Buffer& b, double at, std::initializer_list<Mode> modes, double gain = 1.0) {
    const std::size_t start = samples_for(at);
    for (const Mode& m : modes) {
        const std::size_t length = samples_for(m.tau * 9.0);
        for (std::size_t i = 0; i < length && start + i < b.size(); ++i) {
            const double t = time_of(i);
            const double env = std::exp(-t / m.tau) * std::min(1.0, t / 0.0008);
            b[start + i] += gain * m.amp * env * std::sin(kTwoPi * m.freq * t);
        }
    }
}

// A short band-passed noise tick, the "contact" part of most mechanical clicks.
Buffer click_noise(Rng& rng, double seconds, double centre, double q = 1.2) {
    Svf f;
    return render(seconds, [&](double t) { return f.band(rng.bipolar(), centre, q) * decay(t, seconds / 5.0); });
}

// A sine whose pitch glides from `from` to `to`, dying away with time constant `tau`.
Buffer blip(double from, double to, double glide_seconds, double tau, double attack = 0.002) {
    Phase p;
    return render(tau * 6.0 + attack, [&](double t) {
        return hit(t, attack, tau) * sine(p.advance(glide(t, 0.0, glide_seconds, from, to)));
    });
}

// Sparse random impulses, `density(t)` of them per second, with random heights and signs.
Buffer grains(double seconds, Rng& rng, const std::function<double(double)>& density) {
    return render(seconds, [&](double t) {
        const double chance = density(t) / kRate;
        return rng.uniform() < chance ? rng.bipolar() : 0.0;
    });
}

// Filtered noise with a moving cutoff and an envelope, both functions of time.
enum class Pass { low, band, high };

Buffer noise(double seconds, Rng& rng, Pass pass, const std::function<double(double)>& cutoff, double q,
             const std::function<double(double)>& envelope) {
    Svf f;
    return render(seconds, [&](double t) {
        const double x = rng.bipolar();
        double y = 0.0;
        switch (pass) {
            case Pass::low: y = f.low(x, cutoff(t), q); break;
            case Pass::band: y = f.band(x, cutoff(t), q); break;
            case Pass::high: y = f.high(x, cutoff(t), q); break;
        }
        return y * envelope(t);
    });
}

std::function<double(double)> constant(double v) {
    return [v](double) { return v; };
}

// ---------------------------------------------------------------------------------------------
// Voice: additive formant synthesis for babies, laughs, the camel, "ouch" and the dragon.
// Each harmonic of the glottal pitch gets the height of a vowel's spectral envelope at its
// frequency, so vowels glide smoothly and the result never aliases.

struct Vowel {
    double f1, f2, f3;
};

// Rough formant frequencies of a small child's vowels.
constexpr Vowel kAh{1050, 1600, 3300};
constexpr Vowel kEh{750, 2300, 3400};
constexpr Vowel kEe{420, 3000, 3800};
constexpr Vowel kOh{650, 1100, 3100};
constexpr Vowel kOo{430, 1000, 2900};
constexpr Vowel kUh{780, 1400, 3000};
constexpr Vowel kMm{320, 1300, 2600};

struct VoicePoint {
    double t;
    double f0;
    double amp;  // voiced level
    Vowel vowel;
    double breath;  // breath-noise level, independent of the voiced level
};

struct VoiceStyle {
    double vibrato_hz = 5.5;
    double vibrato = 0.012;  // relative pitch depth
    double growl = 0.0;      // 0..1 depth of a rough amplitude flutter
    double growl_hz = 30.0;
    double tilt = 1.0;   // harmonic k is weighted 1/k^tilt before the vowel shape
    double width = 1.0;  // formant width factor
};

Buffer voice(double seconds, const std::vector<VoicePoint>& points, Rng& rng, const VoiceStyle& style = {}) {
    auto at = [&](double t) -> VoicePoint {
        if (t <= points.front().t) return points.front();
        for (std::size_t i = 1; i < points.size(); ++i) {
            if (t <= points[i].t) {
                const VoicePoint& a = points[i - 1];
                const VoicePoint& c = points[i];
                const double x = (t - a.t) / (c.t - a.t);
                return {
                    t,
                    lerp(a.f0, c.f0, x),
                    lerp(a.amp, c.amp, x),
                    {lerp(a.vowel.f1, c.vowel.f1, x), lerp(a.vowel.f2, c.vowel.f2, x), lerp(a.vowel.f3, c.vowel.f3, x)},
                    lerp(a.breath, c.breath, x)};
            }
        }
        return points.back();
    };
    auto shape = [&](double f, double centre, double half_width) {
        const double d = (f - centre) / (half_width * style.width);
        return 1.0 / (1.0 + d * d);
    };
    Phase phase, vibrato, flutter;
    Svf breath1, breath2;
    double wander = 0.0;
    Buffer out = render(seconds, [&](double t) {
        const VoicePoint v = at(t);
        wander = 0.999 * wander + 0.001 * rng.bipolar();  // slow pitch wander, keeps it alive
        const double f0 = v.f0 * (1.0 + style.vibrato * sine(vibrato.advance(style.vibrato_hz)) + 0.3 * wander);
        const double ph = phase.advance(f0);
        double voiced = 0.0;
        if (v.amp > 0.0) {
            for (int k = 1; k < 90 && k * f0 < 6000.0; ++k) {
                const double f = k * f0;
                const double env = shape(f, v.vowel.f1, 170.0) + 0.7 * shape(f, v.vowel.f2, 230.0) +
                                   0.35 * shape(f, v.vowel.f3, 330.0) + 0.02;
                voiced += env / std::pow(k, style.tilt) * std::sin(kTwoPi * k * ph);
            }
            voiced *= 1.0 - style.growl * 0.5 * (1.0 + sine(flutter.advance(style.growl_hz)));
        }
        const double n = rng.bipolar();
        const double breath = 0.6 * breath1.band(n, v.vowel.f2, 1.5) + 0.5 * breath2.band(n, v.vowel.f3, 2.0);
        return v.amp * voiced + 1.2 * v.breath * breath;
    });
    lowpass(out, 7000);
    return out;
}

// One laughing or babbling syllable: a breathy onset, then the vowel with a small pitch fall.
void syllable(std::vector<VoicePoint>& pts, double start, double length, double f0, Vowel v, double h = 0.6) {
    pts.push_back({start, f0, 0.0, v, 0.0});
    pts.push_back({start + 0.02, f0, 0.0, v, h});
    pts.push_back({start + 0.045, f0 * 1.02, 1.0, v, h * 0.3});
    pts.push_back({start + length - 0.025, f0 * 0.94, 0.8, v, 0.05});
    pts.push_back({start + length, f0 * 0.9, 0.0, v, 0.0});
}

// ---------------------------------------------------------------------------------------------
// The 48 object sounds. Each recipe is its own function, seeded by its table number.

Buffer telephone() {
    // A friendly desk-phone ring: a little hammer strikes two bells in turn, in two rings.
    Buffer b = silence(1.25);
    int n = 0;
    for (double ring : {0.0, 0.65}) {
        for (double t = 0.0; t < 0.5; t += 1.0 / 24.0, ++n) {
            const double f = (n % 2 == 0) ? 1320.0 : 1580.0;
            const double swell = 0.35 + 0.65 * smooth01(t / 0.08) * smooth01((0.5 - t) / 0.12);
            strike(b, ring + t, {{f, 1.0, 0.09}, {f * 2.32, 0.22, 0.035}, {f * 3.9, 0.06, 0.02}}, swell);
        }
    }
    lowpass(b, 5500);
    return b;
}

Buffer lamp() {
    // Pull-cord switch: "tik-tok", then a warm rising glow as the light comes on.
    Rng rng(2);
    Buffer b = silence(0.42);
    strike(b, 0.0, {{2600, 0.7, 0.006}, {4100, 0.3, 0.004}, {900, 0.4, 0.012}});
    mix(b, click_noise(rng, 0.005, 3500), 0.0, 0.5);
    strike(b, 0.09, {{1700, 0.6, 0.008}, {3000, 0.25, 0.005}, {650, 0.5, 0.015}});
    mix(b, click_noise(rng, 0.005, 2500), 0.09, 0.4);
    Phase p;
    mix(b,
        render(0.28,
               [&](double t) { return 0.3 * hump(t, 0.0, 0.28) * sine(p.advance(glide(t, 0.0, 0.22, 392, 588))); }),
        0.13);
    return b;
}

Buffer printer() {
    // Print head whirring across three times, paper steps between passes, page slides out.
    Rng rng(3);
    Phase motor;
    Buffer b = render(1.4, [&](double t) {
        double level = 0.0;
        double pitch = 240.0;
        for (int k = 0; k < 3; ++k) {
            const double s = 0.04 + k * 0.36;
            const double g = gate(t, s, s + 0.27, 0.03, 0.03);
            if (g > 0.0) pitch = (k % 2 == 0) ? 240.0 : 262.0;
            level += g;
        }
        const double stepper = 0.65 + 0.35 * sine(40.0 * t);
        return 0.5 * level * stepper * soft_square(motor.advance(pitch), 2.5);
    });
    lowpass(b, 1800);
    for (double at : {0.33, 0.69}) {
        strike(b, at, {{520, 0.5, 0.02}, {1300, 0.3, 0.01}});
        mix(b, click_noise(rng, 0.012, 1800), at, 0.5);
    }
    mix(b,
        noise(
            0.28, rng, Pass::band, [](double t) { return glide(t, 0.0, 0.28, 2600, 1100); }, 1.2,
            [](double t) { return hump(t, 0.0, 0.28); }),
        1.1, 0.6);
    lowpass(b, 5000);
    return b;
}

Buffer coconut_falling() {
    // A falling whistle, a hollow "bonk" and one small bounce.
    Rng rng(4);
    Buffer b = silence(1.25);
    Phase p;
    mix(b,
        render(0.6,
               [&](double t) {
                   return 0.35 * gate(t, 0.0, 0.6, 0.1, 0.05) * sine(p.advance(glide(t, 0.0, 0.6, 1400, 380)));
               }),
        0.0);
    auto bonk = [&](double at, double gain, double tune) {
        strike(
            b, at,
            {{240 * tune, 1.0, 0.12}, {610 * tune, 0.55, 0.06}, {1130 * tune, 0.25, 0.035}, {1800 * tune, 0.1, 0.02}},
            gain);
        mix(b, click_noise(rng, 0.01, 900, 0.8), at, 0.6 * gain);
    };
    bonk(0.62, 1.0, 1.0);
    bonk(0.9, 0.4, 1.04);
    return b;
}

Buffer coffee_pour() {
    // A stream into a cup: its note rises as the cup fills, with small bubbles on top.
    Rng rng(5);
    Svf stream, body;
    Buffer b = render(1.4, [&](double t) {
        const double n = rng.bipolar();
        const double centre = glide(t, 0.0, 1.4, 600, 1700);
        return gate(t, 0.0, 1.4, 0.08, 0.3) * (0.8 * stream.band(n, centre, 3.0) + 0.25 * body.low(n, 350));
    });
    for (double t = 0.1; t < 1.15; t += rng.range(0.03, 0.08)) {
        const double f0 = rng.range(500, 1000);
        mix(b, blip(f0, f0 * 1.8, 0.025, 0.012), t, rng.range(0.1, 0.25));
    }
    lowpass(b, 6000);
    return b;
}

Buffer sand_in_bucket() {
    // Sand poured into a plastic bucket: soft landing, a dense hiss of grains, a hollow ring.
    Rng rng(6);
    Buffer g =
        grains(1.0, rng, [](double t) { return 3000.0 * smooth01(t / 0.12) * (1.0 - smooth01((t - 0.25) / 0.65)); });
    Svf bright, hollow;
    Buffer b(g.size());
    for (std::size_t i = 0; i < g.size(); ++i)
        b[i] = 0.8 * bright.band(g[i], 3500, 1.0) + 0.5 * hollow.band(g[i], 850, 6.0);
    mix(b, noise(0.1, rng, Pass::low, constant(260), 0.7, [](double t) { return hit(t, 0.005, 0.03); }), 0.0, 0.8);
    lowpass(b, 7000);
    return b;
}

Buffer sand_out_of_bucket() {
    // A bucket tipped over: two hollow plastic knocks, a soft "flump", the last grains trickle.
    Rng rng(7);
    Buffer b = silence(0.95);
    for (double at : {0.0, 0.12}) strike(b, at, {{700, 0.8, 0.04}, {1650, 0.4, 0.02}, {2900, 0.15, 0.01}});
    mix(b,
        noise(
            0.3, rng, Pass::low, [](double t) { return glide(t, 0.0, 0.3, 700, 250); }, 0.8,
            [](double t) { return hit(t, 0.01, 0.08); }),
        0.26, 1.4);
    Buffer g = grains(0.6, rng, [](double t) { return 900.0 * decay(t, 0.18); });
    Svf f;
    for (double& x : g) x = f.band(x, 2500, 1.2);
    mix(b, g, 0.3, 0.8);
    return b;
}

Buffer beach_crab() {
    // Pincers clacking in pairs, little legs pattering underneath.
    Rng rng(8);
    Buffer b = silence(0.9);
    for (double at : {0.0, 0.3, 0.6}) {
        for (double dt : {0.0, 0.075}) {
            strike(b, at + dt, {{3200, 1.0, 0.006}, {5100, 0.45, 0.004}, {1800, 0.3, 0.008}});
            mix(b, click_noise(rng, 0.004, 4000), at + dt, 0.5);
        }
    }
    Buffer legs = grains(0.9, rng, [](double t) { return 28.0 * gate(t, 0.0, 0.9, 0.05, 0.1); });
    Svf f;
    for (double& x : legs) x = f.band(x, 2000, 6.0);
    mix(b, legs, 0.0, 0.6);
    return b;
}

Buffer flush() {
    // Lever clunk, then a swirling rush of water that drains away with a few gurgles.
    Rng rng(9);
    Svf rush, swirl;
    Buffer b = render(1.45, [&](double t) {
        const double n = rng.bipolar();
        const double env = smooth01(t / 0.1) * (1.0 - smooth01((t - 0.6) / 0.8));
        const double cutoff = 900.0 + 1600.0 * hump(t, 0.0, 1.2);
        const double centre = 700.0 + 350.0 * sine(3.5 * t);
        return env * (0.6 * rush.low(n, cutoff) + 0.7 * swirl.band(n, centre, 3.0));
    });
    strike(b, 0.0, {{400, 0.8, 0.03}, {900, 0.4, 0.02}});
    for (double t = 0.85; t < 1.35; t += rng.range(0.05, 0.09)) {
        const double f0 = rng.range(200, 420);
        mix(b, blip(f0, f0 * 2.0, 0.04, 0.02), t, rng.range(0.25, 0.45));
    }
    lowpass(b, 5000);
    return b;
}

Buffer cabinet_door() {
    // A small cupboard door: short squeaky hinge, then the magnetic catch and a light wooden tap.
    Rng rng(10);
    Phase p;
    Buffer b = render(0.6, [&](double t) {
        const double f = glide(t, 0.02, 0.27, 900, 1300) * (1.0 + 0.01 * sine(7.0 * t));
        const double stick_slip = 0.55 + 0.45 * sine(35.0 * t);
        const double ph = p.advance(f);
        return 0.35 * gate(t, 0.02, 0.27, 0.04, 0.06) * stick_slip *
               (sine(ph) + 0.3 * sine(2 * ph) + 0.15 * sine(3 * ph));
    });
    strike(b, 0.32, {{1800, 0.6, 0.01}, {350, 0.9, 0.05}, {820, 0.4, 0.025}});
    mix(b, click_noise(rng, 0.006, 2200), 0.32, 0.5);
    return b;
}

Buffer ball_bounce() {
    // A rubber ball bouncing lower and quicker each time.
    Rng rng(11);
    Buffer b = silence(1.1);
    const std::array<double, 5> times{0.0, 0.32, 0.56, 0.74, 0.86};
    const std::array<double, 5> gains{1.0, 0.7, 0.5, 0.35, 0.25};
    for (std::size_t i = 0; i < times.size(); ++i) {
        Phase p;
        mix(b,
            render(0.3, [&](double t) { return hit(t, 0.002, 0.07) * sine(p.advance(glide(t, 0.0, 0.03, 260, 150))); }),
            times[i], gains[i]);
        strike(b, times[i], {{520, 0.3, 0.05}, {1040, 0.1, 0.03}}, gains[i]);
        mix(b, noise(0.02, rng, Pass::low, constant(1500), 0.7, [](double t) { return decay(t, 0.004); }), times[i],
            0.5 * gains[i]);
    }
    return b;
}

Buffer ball_boing() {
    // A cartoon spring "boing": the pitch jumps up and wobbles as it settles.
    Phase p;
    return render(0.9, [&](double t) {
        const double f = 180.0 + 160.0 * (1.0 - std::exp(-t / 0.05)) + 60.0 * std::exp(-t / 0.3) * sine(11.0 * t);
        const double ph = p.advance(f);
        return hit(t, 0.005, 0.3) * (sine(ph) + 0.3 * sine(2 * ph) + 0.15 * sine(3 * ph));
    });
}

Buffer curtain() {
    // A curtain swished along its rail: a rising swish and the tinkle of the rings sliding.
    Rng rng(13);
    Buffer b = noise(
        0.7, rng, Pass::band, [](double t) { return glide(t, 0.0, 0.55, 800, 3500); }, 1.2,
        [](double t) { return hump(t, 0.0, 0.62); });
    for (int i = 0; i < 9; ++i) {
        const double at = rng.range(0.05, 0.5);
        const double f = rng.range(3800, 4800);
        strike(b, at, {{f, 0.2, 0.02}, {f * 1.52, 0.1, 0.012}});
    }
    return b;
}

Buffer eat() {
    // Three crunchy chews: crackling bites over a soft "mm" of the mouth.
    Rng rng(14);
    Buffer b = silence(0.85);
    for (int i = 0; i < 3; ++i) {
        const double at = 0.02 + 0.28 * i;
        Buffer g = grains(0.12, rng, [](double t) { return 6000.0 * decay(t, 0.04); });
        Svf f, h;
        for (double& x : g) x = h.high(f.band(x, rng.range(2000, 2600), 0.8), 800);
        mix(b, g, at, 1.0);
        Phase p;
        mix(b,
            render(0.16,
                   [&](double t) {
                       const double ph = p.advance(140.0 - 20.0 * t);
                       return hump(t, 0.0, 0.16) * (sine(ph) + 0.4 * sine(2 * ph));
                   }),
            at, 0.25);
    }
    return b;
}

Buffer drink() {
    // Two gulps, each a throaty "glug" that swoops up, and a tiny swallow at the end.
    Rng rng(15);
    Buffer b = silence(0.85);
    for (double at : {0.05, 0.42}) {
        Phase p;
        mix(b,
            render(0.14,
                   [&](double t) {
                       const double ph = p.advance(glide(t, 0.0, 0.06, 180, 430));
                       return hit(t, 0.008, 0.035) * (sine(ph) + 0.35 * sine(2 * ph));
                   }),
            at, 1.0);
        mix(b, noise(0.06, rng, Pass::low, constant(600), 1.0, [](double t) { return hit(t, 0.005, 0.015); }), at, 0.4);
    }
    mix(b, blip(300, 520, 0.02, 0.015), 0.75, 0.35);
    return b;
}

Buffer door() {
    // A room door: the handle's "click-clack", a soft swing of air, and a low wooden thunk.
    Rng rng(16);
    Buffer b = silence(0.8);
    for (double at : {0.0, 0.05}) {
        strike(b, at, {{2200, 0.6, 0.008}, {3400, 0.3, 0.005}});
        mix(b, click_noise(rng, 0.005, 3000), at, 0.4);
    }
    mix(b, noise(0.38, rng, Pass::low, constant(500), 0.7, [](double t) { return hump(t, 0.0, 0.38); }), 0.08, 0.5);
    strike(b, 0.45, {{110, 1.0, 0.09}, {230, 0.6, 0.06}, {470, 0.3, 0.04}, {900, 0.15, 0.02}});
    mix(b, noise(0.04, rng, Pass::low, constant(300), 0.7, [](double t) { return decay(t, 0.01); }), 0.45, 0.8);
    return b;
}

Buffer octopus() {
    // A wobbly "bwobobob" slide down, then two squishy bloops.
    Rng rng(17);
    Phase p;
    Buffer b = render(0.9, [&](double t) {
        const double f = glide(t, 0.0, 0.45, 520, 240) * (1.0 + 0.15 * sine(18.0 * t));
        const double ph = p.advance(f);
        return gate(t, 0.0, 0.5, 0.02, 0.08) * (sine(ph) + 0.25 * sine(2 * ph));
    });
    for (double at : {0.56, 0.72}) {
        mix(b, blip(220, 640, 0.07, 0.04, 0.004), at, 0.7);
        mix(b, noise(0.08, rng, Pass::band, constant(500), 5.0, [](double t) { return hump(t, 0.0, 0.08); }), at, 0.6);
    }
    return b;
}

Buffer umbrella() {
    // An umbrella popping open: catch click, rising whoosh, the canopy's soft "fwump".
    Rng rng(18);
    Buffer b = silence(0.55);
    strike(b, 0.0, {{2600, 0.5, 0.006}, {4300, 0.2, 0.004}});
    mix(b,
        noise(
            0.24, rng, Pass::band, [](double t) { return glide(t, 0.0, 0.24, 600, 2000); }, 1.0,
            [](double t) { return smooth01(t / 0.2) * 0.6; }),
        0.02);
    mix(b, noise(0.25, rng, Pass::low, constant(900), 0.8, [](double t) { return hit(t, 0.003, 0.05); }), 0.25, 1.0);
    strike(b, 0.25, {{120, 0.6, 0.06}});
    return b;
}

Buffer camel() {
    // A sleepy camel's grumbly "hrrumph", ending in a lip flutter.
    Rng rng(19);
    const std::vector<VoicePoint> pts{{0.0, 120, 0.0, kUh, 0.3},  {0.06, 125, 1.0, kUh, 0.2},
                                      {0.35, 112, 0.9, kOh, 0.1}, {0.5, 100, 0.7, kMm, 0.05},
                                      {0.7, 92, 0.5, kMm, 0.1},   {0.8, 90, 0.0, kMm, 0.0}};
    VoiceStyle style;
    style.growl = 0.5;
    style.growl_hz = 24.0;
    style.tilt = 1.2;
    Buffer b = voice(0.82, pts, rng, style);
    lowpass(b, 3000);
    return b;
}

Buffer vacuum_cleaner() {
    // A small vacuum spinning up: motor hum rising to speed with a rush of air.
    Rng rng(20);
    Phase motor;
    Svf air, tone;
    Buffer b = render(1.45, [&](double t) {
        const double f = 90.0 + 90.0 * (1.0 - std::exp(-t / 0.25));
        const double ph = motor.advance(f);
        double hum = 0.0;
        for (int k = 1; k <= 16; ++k) hum += std::sin(kTwoPi * k * ph) / k;
        hum = tone.low(hum, 1500);
        const double rush = air.band(rng.bipolar(), 1200, 0.7) * (0.3 + 0.7 * smooth01(t / 0.6));
        return gate(t, 0.0, 1.45, 0.2, 0.3) * (0.5 * hum + 0.9 * rush);
    });
    lowpass(b, 6000);
    return b;
}

Buffer token() {
    // A coin token dropped into a slot: "clink, clink, tink".
    Buffer b = silence(0.6);
    const std::array<double, 3> times{0.0, 0.11, 0.19};
    const std::array<double, 3> gains{1.0, 0.6, 0.35};
    for (std::size_t i = 0; i < times.size(); ++i) {
        const double tune = 1.0 + 0.04 * static_cast<double>(i);
        strike(b, times[i],
               {{2350 * tune, 1.0, 0.15}, {3690 * tune, 0.4, 0.12}, {5110 * tune, 0.5, 0.09}, {7330 * tune, 0.3, 0.05}},
               gains[i]);
    }
    return b;
}

Buffer select_item() {
    // A bright two-note "bling" going up.
    Buffer b = silence(0.42);
    for (auto [at, f] : {std::pair{0.0, midi_hz(88)}, std::pair{0.08, midi_hz(95)}}) {
        strike(b, at, {{f, 1.0, 0.12}, {f * 1.003, 0.5, 0.1}, {2 * f, 0.25, 0.05}, {3 * f, 0.08, 0.03}});
    }
    return b;
}

Buffer painting() {
    // Two soft brush strokes with a bristly texture.
    Rng rng(23);
    Buffer b = silence(0.85);
    for (double at : {0.0, 0.42}) {
        Svf bristle;
        Svf texture;
        Buffer stroke = render(0.38, [&](double t) {
            const double grain = 0.5 + 0.5 * std::abs(texture.low(rng.bipolar(), 40) * 12.0);
            return hump(t, 0.0, 0.38) * grain * bristle.band(rng.bipolar(), glide(t, 0.0, 0.38, 2500, 1800), 0.9);
        });
        mix(b, stroke, at, 1.0);
    }
    lowpass(b, 7000);
    return b;
}

Buffer tissue_out() {
    // A tissue pulled from its box: a papery crinkle and a quick "fsst".
    Rng rng(24);
    Buffer crinkle = grains(0.3, rng, [](double t) { return 3000.0 * hump(t, 0.0, 0.3); });
    Svf f;
    for (double& x : crinkle) x = f.band(x, 4200, 1.0);
    Buffer b = silence(0.42);
    mix(b, crinkle, 0.0, 1.0);
    mix(b, noise(0.2, rng, Pass::high, constant(2500), 0.7, [](double t) { return hump(t, 0.0, 0.2); }), 0.15, 0.4);
    lowpass(b, 7000);
    return b;
}

Buffer tv_on() {
    // A TV switched on: button click, a warm "bwoop" rising, a whisper of static.
    Rng rng(25);
    Buffer b = silence(0.65);
    strike(b, 0.0, {{1800, 0.6, 0.008}, {3200, 0.2, 0.004}});
    mix(b, click_noise(rng, 0.005, 2500), 0.0, 0.4);
    Phase p;
    mix(b,
        render(0.35,
               [&](double t) {
                   const double ph = p.advance(glide(t, 0.0, 0.25, 220, 880));
                   return hump(t, 0.0, 0.35) * (sine(ph) + 0.2 * sine(2 * ph));
               }),
        0.05, 0.6);
    mix(b, noise(0.45, rng, Pass::band, constant(3000), 0.8, [](double t) { return 0.25 * hit(t, 0.05, 0.12); }), 0.1);
    return b;
}

Buffer horse() {
    // Hooves going "clip-clop" on a hard road.
    Rng rng(26);
    Buffer b = silence(1.2);
    const std::array<double, 6> times{0.0, 0.17, 0.42, 0.59, 0.84, 1.01};
    for (std::size_t i = 0; i < times.size(); ++i) {
        const double tune = (i % 2 == 0) ? 1.0 : 0.78;
        strike(b, times[i], {{900 * tune, 1.0, 0.025}, {1900 * tune, 0.5, 0.015}, {3100 * tune, 0.2, 0.01}});
        mix(b, click_noise(rng, 0.006, 2000), times[i], 0.5);
    }
    return b;
}

Buffer train_horn() {
    // A toy steam train's "choo-choo": a breathy three-note whistle, twice.
    Rng rng(27);
    std::array<Phase, 3> ph;
    Svf breath;
    const std::array<double, 3> chord{midi_hz(72), midi_hz(76), midi_hz(79)};
    return render(1.35, [&](double t) {
        const double env = gate(t, 0.05, 0.5, 0.04, 0.08) + gate(t, 0.62, 1.3, 0.04, 0.12);
        const double bend = 0.97 + 0.03 * smooth01((t < 0.55 ? t - 0.05 : t - 0.62) / 0.08);
        double tone = 0.0;
        for (std::size_t i = 0; i < chord.size(); ++i) tone += sine(ph[i].advance(chord[i] * bend));
        return env * (0.3 * tone + 0.5 * breath.band(rng.bipolar(), 900, 2.0));
    });
}

Buffer train_running() {
    // A toy train chugging along: four soft steam puffs a second over a low wheel rumble, one second
    // that loops (every puff has died away before the loop starts again).
    Rng rng(127);
    Buffer b = silence(1.0);
    for (int i = 0; i < 4; ++i) {
        const double gain = i % 2 == 0 ? 1.0 : 0.7;
        mix(b, noise(0.2, rng, Pass::band, constant(1100), 0.9, [](double t) { return hit(t, 0.01, 0.07); }), 0.25 * i,
            0.55 * gain);
        mix(b, noise(0.2, rng, Pass::low, constant(240), 0.7, [](double t) { return hit(t, 0.005, 0.05); }),
            0.25 * i + 0.02, 0.5 * gain);
    }
    return b;
}

Buffer water_running() {
    // Water running from a tap: a steady splashing hiss (two bands of noise) with little bubbles, two
    // seconds that loop (the noise never stops and every bubble has died away before the end).
    Rng rng(131);
    Buffer b = noise(2.0, rng, Pass::band, constant(1900), 0.6, constant(0.5));
    mix(b, noise(2.0, rng, Pass::low, constant(420), 0.7, constant(0.6)), 0.0, 1.0);
    for (int i = 0; i < 9; ++i) {
        const double at = 0.05 + 0.2 * i + 0.06 * rng.uniform();
        const double from = 500 + 500 * rng.uniform();
        mix(b, blip(from, from * 2.2, 0.03, 0.02), at, 0.25);
    }
    return b;
}

Buffer ouch() {
    // A child's little "ow!" falling in pitch.
    Rng rng(28);
    const std::vector<VoicePoint> pts{{0.0, 430, 0.0, kAh, 0.2},
                                      {0.03, 440, 1.0, kAh, 0.1},
                                      {0.2, 390, 1.0, kOh, 0.05},
                                      {0.38, 310, 0.6, kOo, 0.05},
                                      {0.46, 290, 0.0, kOo, 0.0}};
    return voice(0.5, pts, rng);
}

Buffer squeaky_toy() {
    // A rubber toy squeezed and let go: two squeaks, the second higher.
    Rng rng(29);
    Phase p;
    const std::array<double, 6> amps{1.0, 0.6, 0.4, 0.25, 0.15, 0.1};
    return render(0.6, [&](double t) {
        double f = 0.0;
        double env = 0.0;
        if (t < 0.25) {
            env = gate(t, 0.0, 0.24, 0.02, 0.04);
            f = t < 0.1 ? glide(t, 0.0, 0.1, 1100, 1500) : glide(t, 0.1, 0.24, 1500, 1200);
        } else {
            env = 0.8 * gate(t, 0.3, 0.52, 0.02, 0.05);
            f = glide(t, 0.3, 0.52, 1300, 1700);
        }
        f *= 1.0 + 0.02 * sine(30.0 * t) + 0.004 * rng.bipolar();
        const double ph = p.advance(f);
        double s = 0.0;
        for (std::size_t k = 0; k < amps.size(); ++k) s += amps[k] * std::sin(kTwoPi * static_cast<double>(k + 1) * ph);
        return env * s;
    });
}

Buffer toy_frog() {
    // A toy frog's "rib-bit": two croaks, each a quick rattle of throaty pulses.
    Buffer b = silence(0.6);
    auto croak = [&](double start, double length, double rate_from, double rate_to, double tune) {
        for (double t = 0.0; t < length; t += 1.0 / glide(t, 0.0, length, rate_from, rate_to)) {
            const double g = hump(t, -0.02, length + 0.02);
            strike(b, start + t, {{550 * tune, 1.0, 0.008}, {1300 * tune, 0.5, 0.006}, {260 * tune, 0.4, 0.01}}, g);
        }
    };
    croak(0.0, 0.16, 40, 50, 1.0);
    croak(0.26, 0.2, 45, 60, 1.12);
    return b;
}

Buffer water_drop() {
    // Two drops: the classic quick upward "plip".
    Buffer b = silence(0.45);
    mix(b, blip(900, 2600, 0.03, 0.035), 0.0, 1.0);
    mix(b, blip(1100, 3000, 0.025, 0.03), 0.22, 0.6);
    return b;
}

Buffer bed_toys() {
    // The cot mobile's music box: a little tinkling arpeggio.
    Buffer b = silence(1.4);
    const std::array<int, 6> notes{79, 84, 88, 91, 88, 84};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const double f = midi_hz(notes[i]);
        strike(b, 0.12 * static_cast<double>(i), {{f, 1.0, 0.5}, {f * 2.76, 0.12, 0.12}, {f * 5.4, 0.04, 0.05}}, 0.8);
    }
    return b;
}

Buffer celebration() {
    // "Ta-da!": a party popper, a bright rising fanfare and sparkles.
    Rng rng(33);
    Buffer b = silence(1.4);
    mix(b, noise(0.08, rng, Pass::band, constant(1800), 0.8, [](double t) { return hit(t, 0.002, 0.015); }), 0.0, 0.8);
    const std::array<double, 4> starts{0.04, 0.15, 0.26, 0.37};
    const std::array<double, 4> lengths{0.1, 0.1, 0.1, 0.85};
    const std::array<int, 4> notes{67, 72, 76, 79};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        Phase p;
        const double f = midi_hz(notes[i]);
        const double len = lengths[i];
        mix(b,
            render(len + 0.05,
                   [&](double t) {
                       const double env = gate(t, 0.0, len + 0.05, 0.01, 0.08);
                       const double vib = i == 3 ? 1.0 + 0.006 * sine(5.5 * t) * smooth01(t / 0.3) : 1.0;
                       const double ph = p.advance(f * vib);
                       double s = 0.0;
                       for (int k = 1; k <= 8; ++k)
                           s += std::sin(kTwoPi * k * ph) / (k * (1.0 + 0.3 * k * (1.0 - env)));
                       return env * s;
                   }),
            starts[i], 0.45);
    }
    for (int i = 0; i < 14; ++i) {
        const double f = rng.range(3000, 6000);
        strike(b, rng.range(0.4, 1.15), {{f, 0.12, 0.05}});
    }
    return b;
}

Buffer lift_door() {
    // A lift arriving: a gentle "ding", the doors sliding open, a soft stop.
    Rng rng(34);
    Buffer b = silence(1.4);
    const double f = midi_hz(84);
    strike(b, 0.0, {{f, 1.0, 0.6}, {2 * f, 0.3, 0.3}, {3 * f, 0.08, 0.2}});
    Phase hum;
    mix(b,
        noise(0.85, rng, Pass::low, constant(600), 0.7, [](double t) { return 0.5 * gate(t, 0.0, 0.85, 0.15, 0.1); }),
        0.35);
    mix(b, render(0.85, [&](double t) { return 0.15 * gate(t, 0.0, 0.85, 0.1, 0.1) * sine(hum.advance(100)); }), 0.35);
    strike(b, 1.2, {{150, 0.5, 0.05}, {330, 0.2, 0.03}});
    return b;
}

Buffer tent_opening() {
    // A tent unzipped: a run of zip teeth that speeds up, then the flap falls open.
    Rng rng(35);
    Buffer teeth = silence(0.7);
    for (double t = 0.0; t < 0.62; t += 1.0 / glide(t, 0.0, 0.62, 50, 160)) {
        const std::size_t i = samples_for(t);
        if (i < teeth.size()) teeth[i] += hump(t, -0.02, 0.64) * (0.7 + 0.3 * rng.uniform());
    }
    Svf a, c;
    for (double& x : teeth) x = 0.7 * a.band(x, 2800, 2.0) + 0.4 * c.band(x, 5000, 3.0);
    Buffer b = silence(0.85);
    mix(b, teeth, 0.0, 1.0);
    mix(b, noise(0.18, rng, Pass::low, constant(800), 0.8, [](double t) { return hit(t, 0.01, 0.04); }), 0.66, 0.4);
    lowpass(b, 7000);
    return b;
}

Buffer air_pump() {
    // A hand pump: three "pff" strokes, each ending in a small rubbery squeak.
    Rng rng(36);
    Buffer b = silence(1.2);
    for (int i = 0; i < 3; ++i) {
        const double at = 0.38 * i;
        mix(b,
            noise(
                0.3, rng, Pass::band, [](double t) { return glide(t, 0.0, 0.3, 1200, 1800); }, 1.5,
                [](double t) { return hit(t, 0.05, 0.08); }),
            at, 1.0);
        Phase p;
        mix(b, render(0.08, [&](double t) { return hump(t, 0.0, 0.08) * sine(p.advance(700 + 60 * i)); }), at + 0.22,
            0.2);
    }
    lowpass(b, 6000);
    return b;
}

Buffer fishing_rod() {
    // A cast with a whoosh, then the reel's ratchet clicking to a stop.
    Rng rng(37);
    Buffer b = noise(
        1.2, rng, Pass::band, [](double t) { return glide(t, 0.0, 0.3, 3000, 800); }, 2.0,
        [](double t) { return 0.6 * hump(t, 0.0, 0.3); });
    for (double t = 0.3; t < 1.12; t += 1.0 / glide(t, 0.3, 1.12, 40, 10)) {
        strike(b, t, {{3600, 0.5, 0.003}, {2100, 0.7, 0.006}, {5200, 0.2, 0.002}}, 0.8);
    }
    return b;
}

// One brittle crack: a cluster of tiny high snaps.
void crack(Buffer& b, Rng& rng, double at) {
    Buffer snaps = silence(0.03);
    for (int i = 0; i < 6; ++i) {
        const std::size_t idx = samples_for(rng.range(0.0, 0.006));
        snaps[idx] += rng.bipolar();
    }
    Svf band, high;
    for (double& x : snaps) x = high.high(band.band(x, 3500, 1.5), 1500);
    mix(b, snaps, at, 6.0);
    strike(b, at, {{2700, 0.3, 0.006}, {4800, 0.2, 0.004}});
}

Buffer egg_crack() {
    // An egg tapped on the edge: two quick brittle cracks.
    Rng rng(38);
    Buffer b = silence(0.3);
    crack(b, rng, 0.0);
    crack(b, rng, 0.14);
    return b;
}

Buffer egg_broken() {
    // An egg breaking open: one crack, a wet splat and bits of shell.
    Rng rng(39);
    Buffer b = silence(0.7);
    crack(b, rng, 0.0);
    mix(b,
        noise(
            0.3, rng, Pass::low, [](double t) { return glide(t, 0.0, 0.2, 1200, 400); }, 1.2,
            [](double t) { return hit(t, 0.004, 0.06); }),
        0.1, 1.2);
    for (int i = 0; i < 3; ++i) {
        const double f0 = rng.range(300, 600);
        mix(b, blip(f0, f0 * 1.7, 0.02, 0.015), rng.range(0.15, 0.4), 0.3);
    }
    for (int i = 0; i < 2; ++i) strike(b, rng.range(0.2, 0.5), {{rng.range(5000, 6500), 0.1, 0.01}});
    return b;
}

Buffer wall_bell() {
    // The front-door bell: "ding-dong".
    Buffer b = silence(1.45);
    for (auto [at, f] : {std::pair{0.0, midi_hz(76)}, std::pair{0.5, midi_hz(72)}}) {
        strike(b, at, {{f, 1.0, 1.0}, {2.0 * f, 0.35, 0.5}, {3.0 * f, 0.12, 0.3}, {4.07 * f, 0.06, 0.2}});
    }
    return b;
}

Buffer photo_click() {
    // A camera shutter: "click-clack" and a tiny winding whirr.
    Rng rng(41);
    Buffer b = silence(0.35);
    strike(b, 0.0, {{3000, 0.6, 0.004}, {1500, 0.8, 0.01}});
    mix(b, noise(0.01, rng, Pass::high, constant(3000), 0.7, [](double t) { return decay(t, 0.002); }), 0.0, 0.6);
    strike(b, 0.06, {{1100, 0.8, 0.015}, {2500, 0.4, 0.006}});
    Phase p;
    mix(b,
        render(0.2,
               [&](double t) { return hump(t, 0.0, 0.2) * soft_square(p.advance(glide(t, 0.0, 0.2, 600, 900)), 2.0); }),
        0.1, 0.12);
    return b;
}

Buffer cash_machine_button() {
    // A keypad button's short beep.
    Rng rng(42);
    Phase p;
    Buffer b = render(0.15, [&](double t) {
        const double ph = p.advance(1320);
        return gate(t, 0.005, 0.1, 0.005, 0.02) * (sine(ph) + 0.15 * sine(3 * ph));
    });
    mix(b, click_noise(rng, 0.004, 2500), 0.0, 0.3);
    return b;
}

Buffer cash_machine() {
    // A cash machine at work: motor whirr with banknotes flicking through, then a "chunk".
    Rng rng(43);
    Phase motor;
    Svf flick, tone;
    Buffer b = render(1.2, [&](double t) {
        const double whirr = tone.low(soft_square(motor.advance(140), 2.0), 800);
        const double bills = gate(t, 0.1, 1.0, 0.05, 0.05) * std::pow(0.5 + 0.5 * sine(28.0 * t), 4.0);
        return gate(t, 0.0, 1.05, 0.05, 0.1) * 0.4 * whirr + bills * flick.band(rng.bipolar(), 2500, 1.5);
    });
    strike(b, 1.05, {{300, 0.8, 0.04}, {700, 0.4, 0.02}});
    return b;
}

Buffer no_cash() {
    // A gentle sung "uh-oh".
    Rng rng(44);
    const std::vector<VoicePoint> pts{
        {0.0, 392, 0.0, kUh, 0.1}, {0.03, 392, 1.0, kUh, 0.05}, {0.2, 392, 0.9, kUh, 0.05},  {0.24, 370, 0.0, kUh, 0.0},
        {0.3, 330, 0.0, kOh, 0.0}, {0.33, 330, 1.0, kOh, 0.05}, {0.52, 311, 0.7, kOo, 0.05}, {0.6, 300, 0.0, kOo, 0.0}};
    VoiceStyle style;
    style.vibrato = 0.008;
    return voice(0.62, pts, rng, style);
}

Buffer no_cash_available() {
    // A soft, low "womp-womp": two falling notes going darker.
    Phase p;
    Svf f;
    return render(0.8, [&](double t) {
        double freq = 0.0;
        double env = 0.0;
        double bright = 0.0;
        if (t < 0.3) {
            freq = glide(t, 0.0, 0.26, 262, 233);
            env = gate(t, 0.0, 0.27, 0.02, 0.05);
            bright = glide(t, 0.0, 0.27, 1800, 600);
        } else {
            freq = glide(t, 0.32, 0.72, 220, 185);
            env = gate(t, 0.32, 0.76, 0.02, 0.1);
            bright = glide(t, 0.32, 0.76, 1600, 400);
        }
        const double ph = p.advance(freq);
        const double tri = 2.0 * std::abs(2.0 * ph - 1.0) - 1.0;
        const double saw = 2.0 * ph - 1.0;
        return env * f.low(0.6 * tri + 0.4 * saw, bright, 1.2);
    });
}

Buffer take_your_cash() {
    // Banknotes fluttering out, then a cheerful "ka-ching".
    Rng rng(46);
    Svf flick;
    Buffer b = render(1.2, [&](double t) {
        const double bills = gate(t, 0.0, 0.35, 0.03, 0.05) * std::pow(0.5 + 0.5 * sine(34.0 * t), 4.0);
        return bills * flick.band(rng.bipolar(), 2800, 1.5);
    });
    mix(b, noise(0.06, rng, Pass::band, constant(3000), 1.0, [](double t) { return hit(t, 0.002, 0.015); }), 0.4, 0.8);
    for (auto [at, f] : {std::pair{0.45, midi_hz(96)}, std::pair{0.52, midi_hz(100)}}) {
        strike(b, at, {{f, 1.0, 0.35}, {f * 2.1, 0.3, 0.15}, {f * 3.5, 0.1, 0.08}}, 0.7);
    }
    return b;
}

Buffer oven_machine() {
    // The oven baking: warm hum, a ticking timer, then the "ding" when it is done.
    Rng rng(47);
    Phase hum;
    Svf fan;
    Buffer b = render(1.45, [&](double t) {
        const double ph = hum.advance(100);
        const double body = sine(ph) + 0.5 * sine(2 * ph);
        return gate(t, 0.0, 1.0, 0.1, 0.1) * (0.25 * body + 0.4 * fan.low(rng.bipolar(), 800));
    });
    for (double t = 0.05; t < 0.9; t += 0.25) strike(b, t, {{2800, 0.3, 0.004}, {1400, 0.2, 0.006}});
    const double f = midi_hz(91);
    strike(b, 0.95, {{f, 1.0, 0.4}, {2 * f, 0.2, 0.15}, {2.76 * f, 0.08, 0.08}});
    return b;
}

Buffer oven_button() {
    // An oven knob turned: three detent clicks, then a soft "whoomp" of the heat coming on.
    Rng rng(48);
    Buffer b = silence(0.5);
    for (double at : {0.0, 0.07, 0.14}) {
        strike(b, at, {{1500, 0.5, 0.006}, {3300, 0.3, 0.003}});
        mix(b, click_noise(rng, 0.004, 2000), at, 0.3);
    }
    strike(b, 0.24, {{2400, 0.6, 0.005}});
    mix(b, noise(0.22, rng, Pass::low, constant(500), 0.8, [](double t) { return hump(t, 0.0, 0.22); }), 0.26, 0.5);
    return b;
}

// ---------------------------------------------------------------------------------------------
// Clicks, drop, particles (all under 0.2 s)

Buffer button_click() {
    // A soft bubbly "tock".
    Rng rng(100);
    Buffer b = silence(0.08);
    mix(b, blip(1000, 500, 0.015, 0.015, 0.001), 0.0, 1.0);
    mix(b, click_noise(rng, 0.004, 3000), 0.0, 0.2);
    return b;
}

Buffer click_wood() {
    // A wood-block tick.
    Buffer b = silence(0.1);
    strike(b, 0.0, {{1800, 1.0, 0.012}, {4000, 0.3, 0.005}, {900, 0.3, 0.015}});
    return b;
}

Buffer click_bubble() {
    // A bubble pop.
    Buffer b = silence(0.1);
    mix(b, blip(400, 1200, 0.02, 0.015, 0.001), 0.0, 1.0);
    return b;
}

Buffer click_tap() {
    // A soft finger tap on plastic.
    Rng rng(103);
    Buffer b = silence(0.1);
    strike(b, 0.0, {{620, 1.0, 0.015}, {1450, 0.3, 0.008}});
    mix(b, noise(0.02, rng, Pass::low, constant(2000), 0.7, [](double t) { return decay(t, 0.003); }), 0.0, 0.3);
    return b;
}

Buffer drop() {
    // Something set down: a soft low "plop".
    Rng rng(104);
    Buffer b = silence(0.18);
    mix(b, blip(220, 110, 0.06, 0.04, 0.002), 0.0, 1.0);
    mix(b, noise(0.05, rng, Pass::low, constant(700), 0.7, [](double t) { return decay(t, 0.01); }), 0.0, 0.4);
    return b;
}

Buffer sparkle_up() {
    // Four quick twinkles climbing.
    Buffer b = silence(0.19);
    const std::array<int, 4> notes{96, 100, 103, 108};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const double f = midi_hz(notes[i]);
        strike(b, 0.035 * static_cast<double>(i), {{f, 1.0, 0.03}, {f * 2.0, 0.2, 0.015}},
               0.7 + 0.1 * static_cast<double>(i));
    }
    return b;
}

Buffer sparkle_pop() {
    // A pop with a shimmer around it.
    Rng rng(106);
    Buffer b = silence(0.19);
    mix(b, blip(500, 1500, 0.015, 0.012, 0.001), 0.0, 1.0);
    for (int i = 0; i < 6; ++i) {
        const double f = rng.range(3500, 6500);
        strike(b, rng.range(0.01, 0.1), {{f, 0.3, 0.02}});
    }
    return b;
}

Buffer sparkle_swish() {
    // A tiny magic swish with a bright glint at the end.
    Rng rng(107);
    Buffer b = noise(
        0.19, rng, Pass::band, [](double t) { return glide(t, 0.0, 0.15, 2000, 7000); }, 3.0,
        [](double t) { return hump(t, 0.0, 0.16); });
    strike(b, 0.12, {{midi_hz(105), 0.5, 0.02}});
    return b;
}

// ---------------------------------------------------------------------------------------------
// Babies, laughs, dragons, robots and birds: the arrays the sound manager picks from at random.

Buffer baby_ah_goo() {
    Rng rng(200);
    const std::vector<VoicePoint> pts{
        {0.0, 380, 0.0, kAh, 0.2},   {0.04, 390, 1.0, kAh, 0.1},  {0.2, 450, 1.0, kAh, 0.05},
        {0.33, 400, 0.8, kAh, 0.05}, {0.36, 400, 0.0, kUh, 0.0},  {0.4, 470, 0.0, kOo, 0.0},
        {0.43, 470, 1.0, kOo, 0.05}, {0.65, 380, 0.7, kOo, 0.05}, {0.72, 370, 0.0, kOo, 0.0}};
    return voice(0.75, pts, rng);
}

Buffer baby_ba_ba() {
    Rng rng(201);
    std::vector<VoicePoint> pts;
    for (auto [at, f0] : {std::pair{0.0, 420.0}, std::pair{0.26, 400.0}}) {
        pts.push_back({at, f0, 0.0, kMm, 0.0});
        pts.push_back({at + 0.02, f0, 0.5, kMm, 0.0});
        pts.push_back({at + 0.05, f0 * 1.03, 1.0, kAh, 0.05});
        pts.push_back({at + 0.18, f0 * 0.95, 0.8, kAh, 0.05});
        pts.push_back({at + 0.22, f0 * 0.9, 0.0, kAh, 0.0});
    }
    return voice(0.52, pts, rng);
}

Buffer baby_coo() {
    Rng rng(202);
    const std::vector<VoicePoint> pts{{0.0, 330, 0.0, kOo, 0.3},
                                      {0.08, 340, 0.8, kOo, 0.2},
                                      {0.45, 480, 1.0, kAh, 0.1},
                                      {0.7, 440, 0.6, kAh, 0.05},
                                      {0.8, 420, 0.0, kAh, 0.0}};
    VoiceStyle style;
    style.vibrato = 0.02;
    return voice(0.82, pts, rng, style);
}

Buffer laugh_hee() {
    Rng rng(210);
    std::vector<VoicePoint> pts;
    for (int i = 0; i < 5; ++i) syllable(pts, 0.14 * i, 0.1, 560.0 - 25.0 * i, kEe);
    return voice(0.75, pts, rng);
}

Buffer laugh_ha() {
    Rng rng(211);
    std::vector<VoicePoint> pts;
    for (int i = 0; i < 4; ++i) syllable(pts, 0.17 * i, 0.13, 470.0 - 20.0 * i, kAh);
    return voice(0.72, pts, rng);
}

Buffer laugh_giggle() {
    Rng rng(212);
    std::vector<VoicePoint> pts;
    const std::array<double, 7> pitch{500, 540, 580, 560, 520, 480, 450};
    for (std::size_t i = 0; i < pitch.size(); ++i)
        syllable(pts, 0.09 * static_cast<double>(i), 0.065, pitch[i], kEh, 0.4);
    return voice(0.68, pts, rng);
}

Buffer dragon_rawr() {
    // A little cartoon dragon's "rawr!", more cute than scary.
    Rng rng(220);
    const std::vector<VoicePoint> pts{{0.0, 130, 0.0, kUh, 0.2},   {0.08, 150, 0.8, kUh, 0.2},
                                      {0.35, 185, 1.0, kAh, 0.15}, {0.75, 140, 0.8, kOh, 0.12},
                                      {1.0, 110, 0.3, kOh, 0.05},  {1.1, 105, 0.0, kOh, 0.0}};
    VoiceStyle style;
    style.growl = 0.6;
    style.growl_hz = 32.0;
    style.tilt = 1.1;
    Buffer b = voice(1.15, pts, rng, style);
    lowpass(b, 3500);
    return b;
}

Buffer dragon_grr_puff() {
    // A low "grrr" and a puff of (pretend) fire.
    Rng rng(221);
    const std::vector<VoicePoint> pts{
        {0.0, 95, 0.0, kUh, 0.2}, {0.06, 98, 0.8, kUh, 0.2}, {0.4, 92, 0.7, kOh, 0.2}, {0.5, 90, 0.0, kOh, 0.0}};
    VoiceStyle style;
    style.growl = 0.8;
    style.growl_hz = 26.0;
    style.tilt = 1.2;
    Buffer b = silence(1.2);
    mix(b, voice(0.52, pts, rng, style), 0.0, 1.0);
    mix(b,
        noise(
            0.6, rng, Pass::low, [](double t) { return glide(t, 0.0, 0.6, 2500, 500); }, 0.8,
            [](double t) { return hit(t, 0.04, 0.15); }),
        0.52, 1.5);
    lowpass(b, 3500);
    return b;
}

Buffer robot_beep_boop() {
    Phase p;
    return render(0.5, [&](double t) {
        double f = 0.0;
        double env = 0.0;
        if (t < 0.13) {
            f = 880;
            env = gate(t, 0.0, 0.12, 0.005, 0.01);
        } else if (t < 0.28) {
            f = 660;
            env = gate(t, 0.15, 0.27, 0.005, 0.01);
        } else {
            f = 990;
            env = gate(t, 0.3, 0.48, 0.005, 0.03);
        }
        return env * soft_square(p.advance(f), 2.0);
    });
}

Buffer robot_computing() {
    Rng rng(231);
    const std::array<int, 5> scale{72, 74, 76, 79, 81};
    std::vector<double> pitches;
    for (int i = 0; i < 12; ++i) pitches.push_back(midi_hz(scale[static_cast<std::size_t>(rng.uniform() * 5.0)]));
    Phase p, ring;
    return render(0.8, [&](double t) {
        const std::size_t step = std::min<std::size_t>(static_cast<std::size_t>(t / 0.06), pitches.size() - 1);
        const double local = t - 0.06 * static_cast<double>(step);
        const double env = gate(local, 0.0, 0.05, 0.004, 0.008) * gate(t, 0.0, 0.75, 0.01, 0.05);
        return env * sine(p.advance(pitches[step])) * (0.6 + 0.4 * sine(ring.advance(90)));
    });
}

Buffer robot_bwee_oo() {
    Phase p;
    return render(0.7, [&](double t) {
        const double f = t < 0.3 ? glide(t, 0.0, 0.3, 300, 1200) : glide(t, 0.3, 0.65, 1200, 500);
        const double wobble = 1.0 + 0.03 * (sine(30.0 * t) > 0.0 ? 1.0 : -1.0);
        return gate(t, 0.0, 0.68, 0.01, 0.05) * soft_square(p.advance(f * wobble), 1.5);
    });
}

Buffer bird_tweet() {
    // Two "tweet"s and a short one.
    Buffer b = silence(0.55);
    for (auto [at, scale] : {std::pair{0.0, 1.0}, std::pair{0.18, 1.05}, std::pair{0.38, 0.6}}) {
        Phase p;
        const double len = 0.09 * scale;
        mix(b,
            render(len,
                   [&](double t) {
                       const double x = t / len;
                       const double f = x < 0.4 ? glide(x, 0.0, 0.4, 2600, 5200) : glide(x, 0.4, 1.0, 5200, 3800);
                       return hump(t, 0.0, len) * sine(p.advance(f));
                   }),
            at, 1.0);
    }
    return b;
}

Buffer bird_trill() {
    // A fast warbling trill of falling chirps.
    Buffer b = silence(0.62);
    for (int i = 0; i < 10; ++i) {
        Phase p;
        const double at = 0.05 * i;
        const double gain = 1.0 - 0.05 * i;
        mix(b,
            render(0.045,
                   [&](double t) {
                       const double f = glide(t, 0.0, 0.045, 4800, 3600) * (1.0 + 0.03 * sine(40.0 * t));
                       return hump(t, 0.0, 0.045) * sine(p.advance(f));
                   }),
            at, gain);
    }
    return b;
}

Buffer bird_cuckoo() {
    // "Cu-ckoo": two soft falling hoots.
    Buffer b = silence(0.62);
    for (auto [at, f0, len] : {std::tuple{0.0, 700.0, 0.16}, std::tuple{0.25, 560.0, 0.3}}) {
        Phase p;
        mix(b,
            render(len,
                   [&](double t) {
                       const double ph = p.advance(f0 * (1.0 - 0.03 * t / len));
                       return gate(t, 0.0, len, 0.02, 0.08) * (sine(ph) + 0.1 * sine(2 * ph));
                   }),
            at, 1.0);
    }
    return b;
}

// ---------------------------------------------------------------------------------------------
// Piano: two slightly detuned strings per note, stiff-string partials that die away faster the
// higher they are, and a soft hammer thump.

Buffer piano_note(int midi) {
    const double freq = midi_hz(midi);
    Rng rng(300 + static_cast<std::uint64_t>(midi));
    Buffer b = silence(1.2);
    const std::array<double, 8> amps{1.0, 0.55, 0.35, 0.22, 0.15, 0.09, 0.06, 0.04};
    const double stiffness = 0.0004;
    const double length_scale = std::pow(262.0 / freq, 0.3);
    for (std::size_t n = 1; n <= amps.size(); ++n) {
        const double k = static_cast<double>(n);
        const double fn = k * freq * std::sqrt(1.0 + stiffness * k * k);
        if (fn > 9000.0) break;
        const double tau = 0.9 * length_scale / (1.0 + 0.45 * (k - 1.0));
        strike(b, 0.0, {{fn * 1.0004, 0.5 * amps[n - 1], tau}, {fn * 0.9996, 0.5 * amps[n - 1], tau * 1.3}});
    }
    mix(b, noise(0.05, rng, Pass::low, constant(2000), 0.7, [](double t) { return decay(t, 0.008); }), 0.0, 0.08);
    return b;
}

// ---------------------------------------------------------------------------------------------
// Music: an 8-bar loop in C major at 96 beats per minute. Every voice is added circularly (a tail
// that runs past the end comes in again at the start) and the reverb runs three times round the
// loop, keeping only the last turn, so the last sample flows straight into the first.

constexpr double kBeat = 0.625;
constexpr int kBars = 8;
constexpr double kLoopSeconds = kBars * 4 * kBeat;

struct Note {
    double beat;   // from the start of the loop
    double beats;  // length
    int midi;
};

void add_circular(Buffer& loop, const Buffer& note, double at_seconds, double gain) {
    const std::size_t offset = samples_for(at_seconds);
    for (std::size_t i = 0; i < note.size(); ++i) loop[(offset + i) % loop.size()] += gain * note[i];
}

Buffer music_box(double freq) {
    Buffer b = silence(2.5);
    strike(b, 0.0, {{freq, 1.0, 0.7}, {freq * 1.002, 0.3, 0.9}, {2.0 * freq, 0.2, 0.25}, {3.0 * freq, 0.07, 0.1}});
    return b;
}

// Plucked string (Karplus-Strong) with a fractional delay for true pitch.
Buffer pluck(double freq, Rng& rng) {
    Buffer y = silence(1.2);
    const double delay = kRate / freq - 0.5;
    const std::size_t period = static_cast<std::size_t>(std::ceil(delay)) + 2;
    Svf soften;
    for (std::size_t n = 0; n < y.size(); ++n) {
        const double excite = n < period ? soften.low(rng.bipolar(), 2500) : 0.0;
        double fed = 0.0;
        const double pos = static_cast<double>(n) - delay;
        if (pos >= 1.0) {
            const auto i = static_cast<std::size_t>(pos);
            const double frac = pos - static_cast<double>(i);
            const double d0 = lerp(y[i], y[i + 1 < n ? i + 1 : i], frac);
            const double d1 = lerp(y[i - 1], y[i], frac);
            fed = 0.996 * 0.5 * (d0 + d1);
        }
        y[n] = excite + fed;
    }
    return y;
}

Buffer sustained(double freq, double seconds, double attack, double release, double second_harmonic,
                 double detune = 0.0) {
    Phase a, c, h;
    return render(seconds + release, [&](double t) {
        const double env = smooth01(t / attack) * (t < seconds ? 1.0 : 1.0 - smooth01((t - seconds) / release));
        double s = sine(a.advance(freq * (1.0 + detune))) + second_harmonic * sine(h.advance(2.0 * freq));
        if (detune != 0.0) s = 0.5 * (s + sine(c.advance(freq * (1.0 - detune))));
        return env * s;
    });
}

// A small reverb: four damped feedback combs into two all-passes.
class Reverb {
public:
    Reverb() {
        for (std::size_t d : {1116u, 1188u, 1277u, 1356u}) combs_.push_back({Buffer(d, 0.0), 0, 0.0});
        for (std::size_t d : {556u, 441u}) passes_.push_back({Buffer(d, 0.0), 0});
    }
    double step(double x) {
        double out = 0.0;
        for (Comb& c : combs_) {
            const double y = c.line[c.pos];
            c.lowpassed = 0.7 * y + 0.3 * c.lowpassed;
            c.line[c.pos] = x + 0.8 * c.lowpassed;
            c.pos = (c.pos + 1) % c.line.size();
            out += y;
        }
        out *= 0.25;
        for (AllPass& a : passes_) {
            const double delayed = a.line[a.pos];
            const double y = -out + delayed;
            a.line[a.pos] = out + 0.5 * delayed;
            a.pos = (a.pos + 1) % a.line.size();
            out = y;
        }
        return out;
    }

private:
    struct Comb {
        Buffer line;
        std::size_t pos;
        double lowpassed;
    };
    struct AllPass {
        Buffer line;
        std::size_t pos;
    };
    std::vector<Comb> combs_;
    std::vector<AllPass> passes_;
};

Buffer menu_loop() {
    Buffer loop = silence(kLoopSeconds);
    const auto beat_time = [](double beat) { return beat * kBeat; };

    // One chord per bar: C Am F G | F C Dm G (the last G leads back into the first C).
    const std::array<std::array<int, 3>, 5> chord_notes{
        {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}, {50, 53, 57}}};
    const std::array<int, 5> bass_roots{48, 45, 41, 43, 50};
    const std::array<int, kBars> progression{0, 1, 2, 3, 2, 0, 4, 3};

    const std::vector<std::vector<std::pair<double, int>>> tune{
        {{1, 76}, {1, 79}, {1, 79}, {1, 76}}, {{1, 81}, {1, 79}, {2, 76}},
        {{1, 77}, {1, 81}, {1, 79}, {1, 77}}, {{1, 76}, {1, 74}, {2, 74}},
        {{1, 72}, {1, 77}, {1, 81}, {1, 77}}, {{1, 79}, {1, 76}, {2, 72}},
        {{1, 74}, {1, 77}, {1, 81}, {1, 77}}, {{1.5, 79}, {0.5, 77}, {1, 74}, {1, 71}}};

    Rng rng(400);
    for (int bar = 0; bar < kBars; ++bar) {
        const double bar_beat = 4.0 * bar;
        const auto& chord = chord_notes[static_cast<std::size_t>(progression[static_cast<std::size_t>(bar)])];
        const int root = bass_roots[static_cast<std::size_t>(progression[static_cast<std::size_t>(bar)])];

        // Melody on the music box.
        double beat = bar_beat;
        for (auto [beats, midi] : tune[static_cast<std::size_t>(bar)]) {
            add_circular(loop, music_box(midi_hz(midi)), beat_time(beat), 0.32);
            beat += beats;
        }
        // Plucked broken chord on the eighths: root, fifth, third, fifth.
        const std::array<int, 8> pattern{0, 2, 1, 2, 0, 2, 1, 2};
        for (std::size_t e = 0; e < pattern.size(); ++e) {
            const int midi = chord[static_cast<std::size_t>(pattern[e])] - (e % 4 == 0 ? 12 : 0);
            add_circular(loop, pluck(midi_hz(midi), rng), beat_time(bar_beat + 0.5 * static_cast<double>(e)),
                         e % 2 == 0 ? 0.4 : 0.3);
        }
        // Soft bass: root for two beats, fifth for two.
        add_circular(loop, sustained(midi_hz(root), beat_time(1.9), 0.02, 0.15, 0.3), beat_time(bar_beat), 0.25);
        add_circular(loop, sustained(midi_hz(root + 7), beat_time(1.9), 0.02, 0.15, 0.3), beat_time(bar_beat + 2.0),
                     0.21);
        // Quiet pad holding the chord.
        for (int midi : chord) {
            add_circular(loop, sustained(midi_hz(midi), beat_time(4.0), 0.4, 0.6, 0.1, 0.0015), beat_time(bar_beat),
                         0.05);
        }
        // A light shaker on the off-beats.
        for (int e = 1; e < 8; e += 2) {
            add_circular(
                loop, noise(0.05, rng, Pass::high, constant(5000), 0.7, [](double t) { return hit(t, 0.003, 0.012); }),
                beat_time(bar_beat + 0.5 * e), 0.05);
        }
    }

    // Reverb, run three times round the loop so its tail wraps into the start.
    Reverb reverb;
    Buffer wet(loop.size());
    for (int turn = 0; turn < 3; ++turn) {
        for (std::size_t i = 0; i < loop.size(); ++i) wet[i] = reverb.step(loop[i]);
    }
    for (std::size_t i = 0; i < loop.size(); ++i) loop[i] += 0.25 * wet[i];
    // The plucked strings leave a trace of DC; taking out the mean keeps the loop periodic.
    double mean = 0.0;
    for (double x : loop) mean += x;
    mean /= static_cast<double>(loop.size());
    for (double& x : loop) x -= mean;
    return loop;
}

// ---------------------------------------------------------------------------------------------
// Rate conversion by 2 with a windowed-sinc low-pass (Blackman window).

std::vector<double> lowpass_kernel(double cutoff_cycles_per_sample, int half_width) {
    std::vector<double> h(static_cast<std::size_t>(2 * half_width + 1));
    for (int k = -half_width; k <= half_width; ++k) {
        const double x = 2.0 * cutoff_cycles_per_sample * k;
        const double sinc = k == 0 ? 1.0 : std::sin(kPi * x) / (kPi * x);
        const double w = 0.42 + 0.5 * std::cos(kPi * k / half_width) + 0.08 * std::cos(2.0 * kPi * k / half_width);
        h[static_cast<std::size_t>(k + half_width)] = 2.0 * cutoff_cycles_per_sample * sinc * w;
    }
    return h;
}

// Halves the rate of a loop; the filter wraps round the ends so the loop stays seamless.
Buffer downsample2_circular(const Buffer& in) {
    constexpr int kHalf = 64;
    const std::vector<double> h = lowpass_kernel(0.23, kHalf);
    const auto n = static_cast<long long>(in.size());
    Buffer out(in.size() / 2);
    for (std::size_t m = 0; m < out.size(); ++m) {
        double acc = 0.0;
        for (int k = -kHalf; k <= kHalf; ++k) {
            const long long idx = ((static_cast<long long>(2 * m) - k) % n + n) % n;
            acc += h[static_cast<std::size_t>(k + kHalf)] * in[static_cast<std::size_t>(idx)];
        }
        out[m] = acc;
    }
    return out;
}

// Doubles the rate of a one-shot (zero-stuffing, then the same low-pass with gain 2).
Buffer upsample2(const Buffer& in) {
    constexpr int kHalf = 64;
    const std::vector<double> h = lowpass_kernel(0.24, kHalf);
    Buffer stuffed(in.size() * 2, 0.0);
    for (std::size_t i = 0; i < in.size(); ++i) stuffed[2 * i] = 2.0 * in[i];
    Buffer out(stuffed.size(), 0.0);
    const auto n = static_cast<long long>(stuffed.size());
    for (long long m = 0; m < n; ++m) {
        double acc = 0.0;
        for (int k = -kHalf; k <= kHalf; ++k) {
            const long long idx = m - k;
            if (idx >= 0 && idx < n)
                acc += h[static_cast<std::size_t>(k + kHalf)] * stuffed[static_cast<std::size_t>(idx)];
        }
        out[static_cast<std::size_t>(m)] = acc;
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// WAV files (espeak-ng's output) and Ogg Vorbis files (the clips)

struct Wav {
    int rate = 0;
    int channels = 0;
    int bits = 0;
    std::vector<std::int16_t> samples;
};

// Ogg Vorbis files

// VBR quality 0.4 (about 60 kbit/s for a mono 44.1 kHz clip): no audible loss on the small speakers
// the game plays on, a tenth of the PCM size.
constexpr float kVorbisQuality = 0.4f;

// The Ogg stream serial of a clip: a hash of its path, so a run writes identical files.
int stream_serial(const std::string& name) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return static_cast<int>(h & 0x7FFFFFFFu);
}

// Encodes 16-bit mono samples as Ogg Vorbis into `out`; false when the encoder refuses.
bool encode_vorbis(const std::vector<std::int16_t>& samples, int rate, const std::string& name, std::string& out) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 1, rate, kVorbisQuality) != 0) {
        vorbis_info_clear(&vi);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "TITLE", name.c_str());
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, stream_serial(name));
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    ogg_page page;
    auto put = [&](const ogg_page& pg) {
        out.append(reinterpret_cast<const char*>(pg.header), static_cast<std::size_t>(pg.header_len));
        out.append(reinterpret_cast<const char*>(pg.body), static_cast<std::size_t>(pg.body_len));
    };
    while (ogg_stream_flush(&os, &page) != 0) put(page);  // the audio starts on a page of its own

    constexpr std::size_t kChunk = 4096;
    std::size_t at = 0;
    bool eos = false;
    while (!eos) {
        const std::size_t n = std::min(kChunk, samples.size() - at);
        if (n == 0) {
            vorbis_analysis_wrote(&vd, 0);  // end of the clip
        } else {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (std::size_t i = 0; i < n; ++i) buffer[0][i] = static_cast<float>(samples[at + i]) / 32768.0f;
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            at += n;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet) == 1) {
                ogg_stream_packetin(&os, &packet);
                while (!eos && ogg_stream_pageout(&os, &page) != 0) {
                    put(page);
                    if (ogg_page_eos(&page)) eos = true;
                }
            }
        }
    }
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return true;
}

bool write_ogg(const fs::path& path, const std::vector<std::int16_t>& samples, int rate) {
    std::string out;
    if (!encode_vorbis(samples, rate, path.filename().string(), out)) return false;
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    // An interrupted run never leaves half a clip.
    std::string error;
    if (host::writeFileDurably(path.string(), out, error)) return true;
    std::cerr << "make_sounds: " << error << "\n";
    return false;
}

// Decodes an Ogg Vorbis clip (16-bit samples, channels interleaved); nullopt when it is not one.
std::optional<Wav> read_ogg(const fs::path& path) {
    OggVorbis_File vf;
    if (ov_fopen(path.string().c_str(), &vf) != 0) return std::nullopt;
    const vorbis_info* vi = ov_info(&vf, -1);
    Wav w;
    w.rate = vi ? static_cast<int>(vi->rate) : 0;
    w.channels = vi ? vi->channels : 0;
    w.bits = 16;
    char buffer[8192];
    int section = 0;
    for (;;) {
        const long got = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section);
        if (got == 0) break;
        if (got < 0) {
            ov_clear(&vf);
            return std::nullopt;
        }
        for (long i = 0; i + 1 < got; i += 2) {
            std::int16_t v;
            std::memcpy(&v, buffer + i, 2);
            w.samples.push_back(v);
        }
    }
    ov_clear(&vf);
    return w;
}

std::uint32_t get_le(const std::string& s, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v |= static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + static_cast<std::size_t>(i)])) << (8 * i);
    return v;
}

// Reads a PCM WAV; only 16-bit data is returned as samples. Chunks are walked properly, and a data
// size larger than the file (as streaming writers leave it) is cut to what is there.
std::optional<Wav> read_wav(const fs::path& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return std::nullopt;
    const std::string s((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (s.size() < 12 || s.compare(0, 4, "RIFF") != 0 || s.compare(8, 4, "WAVE") != 0) return std::nullopt;
    Wav w;
    bool have_format = false;
    std::size_t pos = 12;
    while (pos + 8 <= s.size()) {
        const std::string id = s.substr(pos, 4);
        std::size_t size = get_le(s, pos + 4, 4);
        const std::size_t body = pos + 8;
        size = std::min(size, s.size() - body);
        if (id == "fmt " && size >= 16) {
            if (get_le(s, body, 2) != 1) return std::nullopt;  // PCM only
            w.channels = static_cast<int>(get_le(s, body + 2, 2));
            w.rate = static_cast<int>(get_le(s, body + 4, 4));
            w.bits = static_cast<int>(get_le(s, body + 14, 2));
            have_format = true;
        } else if (id == "data" && have_format) {
            if (w.bits != 16) return w;
            for (std::size_t i = 0; i + 1 < size; i += 2) {
                w.samples.push_back(static_cast<std::int16_t>(static_cast<std::uint16_t>(get_le(s, body + i, 2))));
            }
            return w;
        }
        pos = body + size + (size & 1u);
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// Levelling and finishing

constexpr double kPeakDbfs = -3.0;
// Short-term loudness ceiling: the loudest 50 ms may not exceed this RMS. Only long, steady tones
// reach it; they come out a few dB under the peak target instead of sounding louder than the rest.
constexpr double kWindowRmsCeilingDbfs = -9.0;

double db_to_gain(double db) { return std::pow(10.0, db / 20.0); }
double gain_to_db(double g) { return g <= 0.0 ? -200.0 : 20.0 * std::log10(g); }

double loudest_window_rms(const Buffer& b, std::size_t window) {
    if (b.empty()) return 0.0;
    window = std::min(window, b.size());
    double sum = 0.0;
    for (std::size_t i = 0; i < window; ++i) sum += b[i] * b[i];
    double best = sum;
    for (std::size_t i = window; i < b.size(); ++i) {
        sum += b[i] * b[i] - b[i - window] * b[i - window];
        best = std::max(best, sum);
    }
    return std::sqrt(std::max(best, 0.0) / static_cast<double>(window));
}

std::int16_t quantise(double x) { return static_cast<std::int16_t>(std::lround(std::clamp(x, -1.0, 1.0) * 32767.0)); }

void apply_level(Buffer& b, int rate) {
    const double peak = peak_of(b);
    if (peak <= 0.0) return;
    double gain = db_to_gain(kPeakDbfs) / peak;
    const double rms = loudest_window_rms(b, static_cast<std::size_t>(rate / 20)) * gain;
    if (rms > db_to_gain(kWindowRmsCeilingDbfs)) gain *= db_to_gain(kWindowRmsCeilingDbfs) / rms;
    for (double& x : b) x *= gain;
}

// One-shots: DC removed, faded in and out, levelled.
std::vector<std::int16_t> finish_one_shot(Buffer b, double fade_in = 0.002, double fade_out = 0.012) {
    // One-pole DC blocker (about 15 Hz).
    double x1 = 0.0;
    double y1 = 0.0;
    const double r = 1.0 - kTwoPi * 15.0 / kRate;
    for (double& x : b) {
        const double y = x - x1 + r * y1;
        x1 = x;
        y1 = y;
        x = y;
    }
    // Drop a tail that has died away below -60 dB of the peak; it only costs space.
    const double floor = peak_of(b) * db_to_gain(-60.0);
    std::size_t end = b.size();
    while (end > 0 && std::abs(b[end - 1]) < floor) --end;
    b.resize(std::min(b.size(), end + samples_for(0.005)));
    const std::size_t in = std::min(b.size(), samples_for(fade_in));
    const std::size_t out = std::min(b.size(), samples_for(fade_out));
    for (std::size_t i = 0; i < in; ++i) b[i] *= smooth01(static_cast<double>(i) / static_cast<double>(in));
    for (std::size_t i = 0; i < out; ++i)
        b[b.size() - 1 - i] *= smooth01(static_cast<double>(i) / static_cast<double>(out));
    apply_level(b, kRate);
    std::vector<std::int16_t> pcm(b.size());
    std::transform(b.begin(), b.end(), pcm.begin(), quantise);
    return pcm;
}

// The loop: no fades (they would make a dip at the join), only levelled.
std::vector<std::int16_t> finish_loop(Buffer b, int rate) {
    apply_level(b, rate);
    std::vector<std::int16_t> pcm(b.size());
    std::transform(b.begin(), b.end(), pcm.begin(), quantise);
    return pcm;
}

// ---------------------------------------------------------------------------------------------
// Speech through espeak-ng

constexpr std::string_view kEspeakVoice = "en-us+f3";
constexpr int kEspeakSpeed = 140;
constexpr int kEspeakPitch = 60;
// The espeak-ng release the committed spoken clips were made with; another release may speak a
// little differently, so the tool says so when it finds one.
constexpr std::string_view kEspeakVersion = "1.51";

std::string shell_quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) {
        if (c == '\'')
            q += "'\\''";
        else
            q += c;
    }
    return q + "'";
}

bool espeak_available() { return std::system("espeak-ng --version > /dev/null 2>&1") == 0; }

// The first line of `espeak-ng --version`, read through a scratch file.
std::string espeak_version_line(const fs::path& scratch) {
    std::string line;
    if (std::system(("espeak-ng --version > " + shell_quote(scratch.string()) + " 2>/dev/null").c_str()) == 0) {
        std::ifstream f(scratch);
        std::getline(f, line);
    }
    std::error_code ec;
    fs::remove(scratch, ec);
    return line;
}

std::string espeak_command(const std::string& text, const fs::path& out) {
    std::ostringstream cmd;
    cmd << "espeak-ng -v " << kEspeakVoice << " -s " << kEspeakSpeed << " -p " << kEspeakPitch << " -w "
        << shell_quote(out.string()) << " " << shell_quote(text);
    return cmd.str();
}

// Speaks `text`, trims the silence around it, doubles espeak's 22050 Hz to 44100 Hz.
std::optional<Buffer> speak(const std::string& text, const fs::path& scratch) {
    if (std::system((espeak_command(text, scratch) + " > /dev/null 2>&1").c_str()) != 0) return std::nullopt;
    const std::optional<Wav> w = read_wav(scratch);
    std::error_code ec;
    fs::remove(scratch, ec);
    if (!w || w->bits != 16 || w->channels != 1 || w->samples.empty()) return std::nullopt;
    Buffer in(w->samples.size());
    for (std::size_t i = 0; i < in.size(); ++i) in[i] = w->samples[i] / 32768.0;
    const double threshold = peak_of(in) * db_to_gain(-40.0);
    std::size_t first = 0;
    while (first < in.size() && std::abs(in[first]) < threshold) ++first;
    std::size_t last = in.size();
    while (last > first && std::abs(in[last - 1]) < threshold) --last;
    if (first >= last) return std::nullopt;
    const std::size_t margin = static_cast<std::size_t>(w->rate / 100);  // 10 ms either side
    first = first > margin ? first - margin : 0;
    last = std::min(in.size(), last + margin);
    Buffer trimmed(in.begin() + static_cast<std::ptrdiff_t>(first), in.begin() + static_cast<std::ptrdiff_t>(last));
    if (w->rate == kRate / 2) return upsample2(trimmed);
    if (w->rate == kRate) return trimmed;
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// The catalogue: every clip, where it goes, what it is and how it is made.

enum class Group { object, ui, pick, piano, speech, music };

struct Clip {
    Group group;
    std::string number;  // object table number, or empty
    std::string path;    // relative to the output folder
    std::string field;   // the sound manager's field or array slot it fills
    std::string what;
    std::string how;
    double max_seconds;
    std::function<Buffer()> make;  // synthesised clips
    std::string speech;            // spoken clips: the text given to espeak-ng
    int rate = kRate;
};

std::string two_digits(int n) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

std::vector<Clip> catalogue() {
    std::vector<Clip> c;
    struct Obj {
        const char* file;
        const char* field;
        const char* what;
        const char* how;
        Buffer (*make)();
    };
    const std::array<Obj, 48> objects{{
        {"telephone", "TelePhone", "telephone ringing",
         "a hammer striking two bells (1320/1580 Hz) 24 times a second, two rings", telephone},
        {"lamp", "Lamp", "lamp switched on",
         "two plastic switch clicks (struck modes + noise tick) and a rising sine glow", lamp},
        {"printer", "printer", "printer printing",
         "soft-square motor whirr in three passes, paper-feed knocks, a band-noise page slide", printer},
        {"coconut_falling", "CoconutFalling", "coconut falling",
         "falling sine whistle 1400->380 Hz, hollow modal bonk and a small bounce", coconut_falling},
        {"coffee_pour", "CoffeePour", "coffee poured into a cup",
         "band-passed noise rising 600->1700 Hz as the cup fills, random bubble blips", coffee_pour},
        {"sand_in_bucket", "SandInBucket", "sand poured into a bucket",
         "dense random grains through a bright band and an 850 Hz hollow resonance, soft thud", sand_in_bucket},
        {"sand_out_of_bucket", "SandOutFromBucket", "sand tipped out of a bucket",
         "two hollow plastic knocks, low-passed noise flump, thinning grain trickle", sand_out_of_bucket},
        {"beach_crab", "BeachCrap", "crab on the beach",
         "three pairs of high pincer clacks (3.2/5.1 kHz modes) over faint leg pattering", beach_crab},
        {"flush", "flush", "toilet flush",
         "lever clunk, swirling noise (LFO band-pass + sweeping low-pass), gurgle blips", flush},
        {"cabinet_door", "Cabin", "cupboard or fridge door",
         "stick-slip hinge squeak 900->1300 Hz, magnetic catch click and a wooden tap", cabinet_door},
        {"ball_bounce", "Ball1", "ball bouncing",
         "five rubber thuds (260->150 Hz drop + shell ring) getting quicker and softer", ball_bounce},
        {"ball_boing", "Ball2", "springy ball boing",
         "sine with harmonics jumping 180->340 Hz and a decaying 11 Hz pitch wobble", ball_boing},
        {"curtain", "Curtain", "curtain drawn", "rising band-noise swish 800->3500 Hz with nine sliding ring tinkles",
         curtain},
        {"eat", "Eat", "eating, crunchy chews", "three bursts of dense filtered grains (crunch) over a low hummed 'mm'",
         eat},
        {"drink", "Drink", "drinking, gulps",
         "two throaty glugs (sine swoop 180->430 Hz + low noise) and a small swallow", drink},
        {"door", "Door", "room door",
         "handle click-clack, low-passed air swing, low wooden thunk (110/230/470 Hz modes)", door},
        {"octopus", "Octopus", "octopus wobble", "wobbly sine slide 520->240 Hz with 18 Hz vibrato, two squishy bloops",
         octopus},
        {"umbrella", "Umberallah", "umbrella opening",
         "catch click, rising band-noise whoosh, low-passed canopy 'fwump'", umbrella},
        {"camel", "EgyptAnimal", "camel's grumble (the Egypt animal)",
         "formant voice at 120->90 Hz, uh-oh-mm vowels with a 24 Hz growl flutter", camel},
        {"vacuum_cleaner", "VacumeCleaner", "vacuum cleaner",
         "sawtooth motor spinning up 90->180 Hz, low-passed, with a band-noise air rush", vacuum_cleaner},
        {"token", "Token", "coin token dropped in",
         "three inharmonic metal strikes (2.35/3.69/5.11/7.33 kHz), clink-clink-tink", token},
        {"select_item", "SelectItem", "item selected", "two bright struck notes rising E6-B6 with a slight chorus",
         select_item},
        {"painting", "paintingSound", "painting with a brush",
         "two band-noise strokes 2500->1800 Hz with a slow random bristle texture", painting},
        {"tissue_out", "TissueOut", "tissue or slice pulled out",
         "paper crinkle (grains at 4.2 kHz) and a short high-passed 'fsst'", tissue_out},
        {"tv_on", "TvClicked", "TV switched on", "button click, warm sine 'bwoop' 220->880 Hz, faint band-noise static",
         tv_on},
        {"horse", "Horse", "horse clip-clop", "six hollow hoof knocks alternating in pitch (900 and 700 Hz shells)",
         horse},
        {"train_horn", "trainHorn", "toy train whistle",
         "C-E-G sine chord with breath noise, bending up into two toots", train_horn},
        {"ouch", "Ouch", "child's 'ow!'", "formant voice 440->290 Hz gliding ah-oh-oo", ouch},
        {"squeaky_toy", "Toy", "squeaky rubber toy",
         "harmonic squeak 1100->1500->1200 Hz, then a higher release squeak", squeaky_toy},
        {"toy_frog", "ToyFrog", "toy frog 'ribbit'",
         "two croaks of 40-60 Hz trains of struck throat formants (550/1300 Hz)", toy_frog},
        {"water_drop", "WaterDropSound", "water drop, lotion squirt", "two quick upward sine plips 900->2600 Hz",
         water_drop},
        {"bed_toys", "BedToys", "cot mobile music box",
         "six glockenspiel-like notes G5-C6-E6-G6-E6-C6 (partials 1, 2.76, 5.4)", bed_toys},
        {"celebration", "Celebration", "celebration 'ta-da'",
         "popper noise, G-C-E-G fanfare of brightening harmonics, random sparkles", celebration},
        {"lift_door", "LiftDoor", "lift arriving",
         "C6 bell ding, low-passed noise door slide with a 100 Hz hum, soft stop", lift_door},
        {"tent_opening", "CampOpening", "tent unzipped",
         "zip teeth (pulses speeding 50->160 Hz through 2.8/5 kHz bands), flap flop", tent_opening},
        {"air_pump", "AirPump", "hand air pump",
         "three rising band-noise 'pff' strokes, each with a small rubbery squeak", air_pump},
        {"fishing_rod", "FishingRod", "fishing rod cast and reel",
         "falling band-noise whoosh, then a ratchet slowing from 40 to 10 clicks/s", fishing_rod},
        {"egg_crack", "EggCrack", "egg cracked", "two brittle crack clusters (random snaps band-passed at 3.5 kHz)",
         egg_crack},
        {"egg_broken", "EggBroken", "egg broken open",
         "one crack, a low-passed wet splat 1200->400 Hz, small blips and shell ticks", egg_broken},
        {"wall_bell", "WallBell", "doorbell 'ding-dong'", "two bell strikes E5 then C5 with partials 1, 2, 3, 4.07",
         wall_bell},
        {"photo_click", "PhotoClick", "camera shutter",
         "two mechanical clicks 60 ms apart and a tiny soft-square wind whirr", photo_click},
        {"cash_machine_button", "CashMachineBtn", "cash machine keypad button",
         "a 90 ms 1320 Hz beep with a touch of third harmonic", cash_machine_button},
        {"cash_machine", "MachineSound", "cash machine working",
         "soft-square 140 Hz motor, band-noise banknote flicks at 28/s, a closing chunk", cash_machine},
        {"no_cash", "noCash", "'uh-oh', no cash", "formant voice singing G4 'uh' then E4 'oh'", no_cash},
        {"no_cash_available", "noCashAvailable", "'womp-womp', no cash available",
         "two falling triangle/saw notes 262->233, 220->185 Hz under a closing low-pass", no_cash_available},
        {"take_your_cash", "takeYourCash", "take your cash",
         "banknote flutter, drawer 'cha' and a two-bell 'ching' (C7, E7)", take_your_cash},
        {"oven_machine", "OvenMachine", "oven baking",
         "100 Hz hum with fan noise, timer ticks at 4/s, G6 'ding' when done", oven_machine},
        {"oven_button", "OvenBtn", "oven knob turned", "three detent clicks, a tick and a low-passed 'whoomp' of heat",
         oven_button},
    }};
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const Obj& o = objects[i];
        const std::string nn = two_digits(static_cast<int>(i + 1));
        c.push_back(
            {Group::object, nn, "objects/" + nn + "_" + o.file + ".ogg", o.field, o.what, o.how, 1.5, o.make, {}});
    }

    auto ui = [&](std::string path, std::string field, std::string what, std::string how, Buffer (*make)()) {
        c.push_back({Group::ui, {}, std::move(path), std::move(field), std::move(what), std::move(how), 0.2, make, {}});
    };
    ui("ui/click.ogg", "btnClick", "button click", "sine blip falling 1000->500 Hz with a noise tick", button_click);
    ui("ui/click_1.ogg", "clickSound[0]", "wood-block tick", "struck modes 1.8/4/0.9 kHz", click_wood);
    ui("ui/click_2.ogg", "clickSound[1]", "bubble pop", "sine blip rising 400->1200 Hz", click_bubble);
    ui("ui/click_3.ogg", "clickSound[2]", "soft tap", "struck modes 620/1450 Hz with a low-passed noise touch",
       click_tap);
    ui("ui/drop.ogg", "dropSound (drag-and-drop)", "item put down",
       "sine plop falling 220->110 Hz with a low-passed noise thud", drop);
    ui("ui/particle_1.ogg", "particleSounds[0]", "sparkle climbing", "four struck notes C7-E7-G7-C8, 35 ms apart",
       sparkle_up);
    ui("ui/particle_2.ogg", "particleSounds[1]", "sparkle pop", "rising sine pop and six random high glints",
       sparkle_pop);
    ui("ui/particle_3.ogg", "particleSounds[2]", "magic swish",
       "resonant band-noise sweep 2->7 kHz ending on an A7 glint", sparkle_swish);

    auto pick = [&](std::string path, std::string field, std::string what, std::string how, Buffer (*make)()) {
        c.push_back(
            {Group::pick, {}, std::move(path), std::move(field), std::move(what), std::move(how), 1.5, make, {}});
    };
    pick("random/baby_1.ogg", "BabySounds[0]", "baby 'ah-goo'", "formant voice 380-470 Hz, ah then oo", baby_ah_goo);
    pick("random/baby_2.ogg", "BabySounds[1]", "baby 'ba-ba'", "formant voice, two syllables opening from mm to ah",
         baby_ba_ba);
    pick("random/baby_3.ogg", "BabySounds[2]", "baby coo", "breathy formant voice rising 330->480 Hz from oo to ah",
         baby_coo);
    pick("random/laugh_1.ogg", "BabyLaughing[0]", "giggle 'hee-hee'", "five breathy ee syllables 560->460 Hz",
         laugh_hee);
    pick("random/laugh_2.ogg", "BabyLaughing[1]", "laugh 'ha-ha'", "four breathy ah syllables 470->410 Hz", laugh_ha);
    pick("random/laugh_3.ogg", "BabyLaughing[2]", "quick giggle", "seven short eh syllables rising then falling",
         laugh_giggle);
    pick("random/dragon_1.ogg", "DragonsRoar[0]", "little dragon 'rawr'",
         "growly formant voice 130->185->105 Hz, breathy, low-passed", dragon_rawr);
    pick("random/dragon_2.ogg", "DragonsRoar[1]", "dragon 'grrr' and puff",
         "low growl at 95 Hz, then a falling low-passed noise puff", dragon_grr_puff);
    pick("random/robot_1.ogg", "Robot[0]", "robot 'beep-boop-bip'", "three soft-square tones 880, 660, 990 Hz",
         robot_beep_boop);
    pick("random/robot_2.ogg", "Robot[1]", "robot computing", "twelve 60 ms pentatonic blips, ring-modulated at 90 Hz",
         robot_computing);
    pick("random/robot_3.ogg", "Robot[2]", "robot 'bwee-oo'",
         "soft-square glide 300->1200->500 Hz with a 30 Hz square wobble", robot_bwee_oo);
    pick("random/bird_1.ogg", "Bird[0]", "bird 'tweet tweet'", "three sine chirps sweeping up to 5.2 kHz and back",
         bird_tweet);
    pick("random/bird_2.ogg", "Bird[1]", "bird trill", "ten fast falling chirps 4.8->3.6 kHz", bird_trill);
    pick("random/bird_3.ogg", "Bird[2]", "cuckoo", "two soft falling hoots, 700 then 560 Hz", bird_cuckoo);

    const std::array<std::pair<int, const char*>, 8> piano{
        {{60, "c4"}, {62, "d4"}, {64, "e4"}, {65, "f4"}, {67, "g4"}, {69, "a4"}, {71, "b4"}, {72, "c5"}}};
    for (std::size_t i = 0; i < piano.size(); ++i) {
        const int midi = piano[i].first;
        c.push_back({Group::piano,
                     {},
                     "piano/" + two_digits(static_cast<int>(i + 1)) + "_" + piano[i].second + ".ogg",
                     "PianoClickes[" + std::to_string(i) + "]",
                     std::string("piano note ") + piano[i].second,
                     "two detuned strings, 8 stiff-string partials decaying faster upwards, hammer thump",
                     1.5,
                     [midi] { return piano_note(midi); },
                     {}});
    }

    const std::array<const char*, 10> numbers{"one", "two",   "three", "four", "five",
                                              "six", "seven", "eight", "nine", "ten"};
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        c.push_back({Group::speech,
                     {},
                     "numbers/" + two_digits(static_cast<int>(i + 1)) + "_" + numbers[i] + ".ogg",
                     "Numbers[" + std::to_string(i) + "]",
                     std::string("spoken \"") + numbers[i] + "\"",
                     "espeak-ng",
                     1.5,
                     {},
                     numbers[i]});
    }
    for (int i = 0; i < 26; ++i) {
        const std::string upper(1, static_cast<char>('A' + i));
        const std::string lower(1, static_cast<char>('a' + i));
        c.push_back({Group::speech,
                     {},
                     "letters/" + lower + ".ogg",
                     "Abc[" + std::to_string(i) + "]",
                     "spoken letter " + upper,
                     "espeak-ng",
                     1.5,
                     {},
                     upper});
    }

    c.push_back({Group::music,
                 {},
                 "music/menu_loop.ogg",
                 "music object's clip (BgSoundController / BgSoundScript)",
                 "background music loop, 20 s, cheerful C major",
                 "8 bars at 96 bpm: music-box melody, plucked broken chords, sine bass, quiet pad, shaker; "
                 "circular mix and reverb, 22050 Hz",
                 60.0,
                 menu_loop,
                 {},
                 kMusicRate});
    c.push_back({Group::music,
                 {},
                 "objects/water_running.ogg",
                 "the running-water audio source of every tap (sinks, basins, tubs)",
                 "water running from a tap, 2 s loop",
                 "steady band- and low-passed noise with small rising bubble blips, 22050 Hz",
                 60.0,
                 water_running,
                 {},
                 kMusicRate});
    c.push_back({Group::music,
                 {},
                 "objects/train_running.ogg",
                 "the toy train's own audio source (Train)",
                 "toy train running, 1 s loop",
                 "four band-noise steam puffs a second over low-passed wheel knocks, 22050 Hz",
                 60.0,
                 train_running,
                 {},
                 kMusicRate});
    return c;
}

// ---------------------------------------------------------------------------------------------
// Checking what was written

struct Checked {
    bool ok = false;
    std::string problem;
    double seconds = 0.0;
    double peak_dbfs = -200.0;
    double rms_dbfs = -200.0;
    std::uintmax_t bytes = 0;
};

Checked check_clip(const fs::path& root, const Clip& clip) {
    Checked r;
    const fs::path path = root / clip.path;
    const std::optional<Wav> w = read_ogg(path);
    if (!w) {
        r.problem = "missing or not an Ogg Vorbis clip";
        return r;
    }
    std::error_code ec;
    r.bytes = fs::file_size(path, ec);
    if (w->channels != 1 || w->bits != 16 || w->rate != clip.rate) {
        r.problem = "format is not mono " + std::to_string(clip.rate) + " Hz";
        return r;
    }
    if (w->samples.empty()) {
        r.problem = "empty";
        return r;
    }
    int peak = 0;
    double sum = 0.0;
    for (std::int16_t s : w->samples) {
        peak = std::max(peak, std::abs(static_cast<int>(s)));
        sum += static_cast<double>(s) * s;
    }
    r.seconds = static_cast<double>(w->samples.size()) / w->rate;
    r.peak_dbfs = gain_to_db(peak / 32768.0);
    r.rms_dbfs = gain_to_db(std::sqrt(sum / static_cast<double>(w->samples.size())) / 32768.0);
    if (peak >= 32767)
        r.problem = "clipped";
    else if (r.seconds > clip.max_seconds)
        r.problem = "longer than " + std::to_string(clip.max_seconds) + " s";
    else if (r.peak_dbfs < -12.0)
        r.problem = "too quiet";
    if (clip.group == Group::music && r.problem.empty()) {
        // The join must be no bigger a step than the largest step inside the loop.
        int largest = 0;
        for (std::size_t i = 1; i < w->samples.size(); ++i) {
            largest = std::max(largest, std::abs(w->samples[i] - w->samples[i - 1]));
        }
        const int join = std::abs(w->samples.front() - w->samples.back());
        if (join > largest) r.problem = "audible seam at the loop point";
    }
    r.ok = r.problem.empty();
    return r;
}

bool check_all(const fs::path& root, const std::vector<Clip>& clips) {
    bool ok = true;
    std::uintmax_t total = 0;
    double longest_object = 0.0;
    double longest_ui = 0.0;
    double highest_peak = -200.0;
    double lowest_peak = 0.0;
    for (const Clip& clip : clips) {
        const Checked r = check_clip(root, clip);
        total += r.bytes;
        std::printf("%-40s %6.3f s  peak %6.2f dBFS  rms %6.2f dBFS  %s\n", clip.path.c_str(), r.seconds, r.peak_dbfs,
                    r.rms_dbfs, r.ok ? "ok" : r.problem.c_str());
        ok = ok && r.ok;
        if (!r.ok) continue;
        if (clip.group == Group::object) longest_object = std::max(longest_object, r.seconds);
        if (clip.group == Group::ui) longest_ui = std::max(longest_ui, r.seconds);
        highest_peak = std::max(highest_peak, r.peak_dbfs);
        lowest_peak = std::min(lowest_peak, r.peak_dbfs);
    }
    std::printf("%zu clips, %.2f MB; longest object sound %.3f s, longest click %.3f s; peaks %.2f to %.2f dBFS: %s\n",
                clips.size(), static_cast<double>(total) / 1e6, longest_object, longest_ui, lowest_peak, highest_peak,
                ok ? "all within limits" : "PROBLEMS FOUND");
    return ok;
}

// ---------------------------------------------------------------------------------------------
// SOUNDS.md

std::string table_cell(const std::string& s) {
    std::string out;
    for (char ch : s) {
        if (ch == '|')
            out += "\\|";
        else
            out += ch;
    }
    return out;
}

std::string sounds_md(const std::vector<Clip>& clips) {
    std::ostringstream md;
    md << "# Sounds\n\n"
          "Generated by `tools/make_sounds` (run from the repository root: build the `make_sounds` target, then "
          "`make_sounds --out content/audio`). Do not edit the clips or this file by hand: change the recipe in "
          "`tools/make_sounds/make_sounds.cpp` and run the tool again. Synthesis uses fixed random seeds, so a run "
          "writes identical files.\n\n"
          "Format: mono Ogg Vorbis (VBR quality 0.4, about 60 kbit/s) at 44100 Hz, except the music loop and the "
          "train, which are 22050 Hz. Levels: peaks at -3 dBFS, lower where a steady tone would otherwise be louder "
          "than the rest (the "
          "loudest 50 ms is held to -9 dBFS RMS); one-shots have a 2 ms fade-in and a 12 ms fade-out (250 ms on piano "
          "notes), and synthesised ones pass a gentle 10 kHz low-pass. Object sounds "
          "and random picks are under 1.5 s, clicks, drop and particle sounds under 0.2 s. The music loop is mixed "
          "circularly (note and reverb tails that run past the end come in again at the start), so its last sample "
          "flows into its first.\n\n"
          "## Licence\n\n"
          "Every clip is made by our own tool from the code in this repository; no recorded or third-party samples "
          "are used. The spoken numbers and letters are the output of espeak-ng (version "
       << kEspeakVersion
       << " when they were made), run by the tool as\n\n"
          "    "
       << espeak_command("TEXT", "OUT.wav")
       << "\n\n"
          "and then trimmed to 10 ms around the speech, resampled from 22050 to 44100 Hz and levelled by the tool. "
          "espeak-ng is a GPL-3.0-or-later program; its licence covers the program, not the audio it produces, so "
          "these clips are ours like the rest. espeak-ng is needed only to make them again (`apt-get install "
          "espeak-ng`); with `--no-speech` the tool keeps the committed spoken clips.\n\n";

    auto section = [&](Group g, const char* title, bool numbered) {
        md << "## " << title << "\n\n";
        md << (numbered ? "| No. | File | Clip | What it is | How it is made |\n|---|---|---|---|---|\n"
                        : "| File | Slot | What it is | How it is made |\n|---|---|---|---|\n");
        for (const Clip& c : clips) {
            if (c.group != g) continue;
            if (numbered) md << "| " << std::stoi(c.number) << " ";
            const std::string how = c.group == Group::speech ? "espeak-ng: `" + c.speech + "`" : c.how;
            md << "| `" << c.path << "` | `" << table_cell(c.field) << "` | " << table_cell(c.what) << " | "
               << table_cell(how) << " |\n";
        }
        md << "\n";
    };
    section(Group::object, "Object sounds (`PlayObjectsSounds(n)`)", true);
    section(Group::ui, "Clicks, drop and particle sounds", false);
    section(Group::pick, "Random picks (babies, laughs, dragons, robots, birds)", false);
    section(Group::piano, "Piano (`PianoClickes`, played in turn: a rising C major scale)", false);
    section(Group::speech, "Spoken numbers and letters (`Numbers` is 1-based through `NumbersClicked`, `Abc` 0-based)",
            false);
    section(Group::music, "Music", false);
    return md.str();
}

bool write_text(const fs::path& path, const std::string& text) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << text;
    return static_cast<bool>(f);
}

}  // namespace

// `--encode`: each 16-bit mono WAV as an Ogg Vorbis file of the same name beside it.
int encode_files(int count, char** files) {
    int failed = 0;
    for (int i = 0; i < count; ++i) {
        const fs::path in = files[i];
        const std::optional<Wav> w = read_wav(in);
        fs::path to = in;
        to.replace_extension(".ogg");
        if (!w || w->bits != 16 || w->channels != 1 || w->rate <= 0 || w->samples.empty()) {
            std::fprintf(stderr, "%s: not a 16-bit mono PCM WAV\n", in.string().c_str());
            ++failed;
        } else if (!write_ogg(to, w->samples, w->rate)) {
            std::fprintf(stderr, "cannot write %s\n", to.string().c_str());
            ++failed;
        } else {
            std::printf("%s -> %s (%.3f s)\n", in.string().c_str(), to.string().c_str(),
                        static_cast<double>(w->samples.size()) / w->rate);
        }
    }
    return failed == 0 ? 0 : 1;
}

int main(int argc, char** argv) {
    if (argc >= 2 && std::string_view(argv[1]) == "--encode") return encode_files(argc - 2, argv + 2);
    fs::path out = "content/audio";
    bool speech = true;
    bool check_only = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--out" && i + 1 < argc)
            out = argv[++i];
        else if (a == "--no-speech")
            speech = false;
        else if (a == "--check-only")
            check_only = true;
        else {
            std::fprintf(stderr,
                         "usage: make_sounds [--out DIR] [--no-speech] [--check-only] | --encode FILE.wav...\n");
            return 2;
        }
    }

    const std::vector<Clip> clips = catalogue();
    if (!check_only) {
        std::error_code ec;
        fs::create_directories(out, ec);
        if (ec) {
            std::fprintf(stderr, "cannot create %s: %s\n", out.string().c_str(), ec.message().c_str());
            return 1;
        }
        if (speech && !espeak_available()) {
            std::fprintf(stderr, "espeak-ng not found: spoken clips are left as they are\n");
            speech = false;
        }
        if (speech) {
            const std::string version = espeak_version_line(out / ".espeak_scratch.txt");
            if (version.find(std::string(kEspeakVersion)) == std::string::npos) {
                std::fprintf(stderr, "note: spoken clips made with \"%s\", the committed ones with espeak-ng %s\n",
                             version.c_str(), std::string(kEspeakVersion).c_str());
            }
        }
        bool written = true;
        for (const Clip& clip : clips) {
            std::vector<std::int16_t> pcm;
            if (clip.group == Group::speech) {
                if (!speech) continue;
                const std::optional<Buffer> spoken = speak(clip.speech, out / ".espeak_scratch.wav");
                if (!spoken) {
                    std::fprintf(stderr, "espeak-ng failed for \"%s\"\n", clip.speech.c_str());
                    written = false;
                    continue;
                }
                pcm = finish_one_shot(*spoken, 0.005, 0.02);
            } else if (clip.group == Group::music) {
                pcm = finish_loop(downsample2_circular(clip.make()), clip.rate);
            } else {
                Buffer made = clip.make();
                lowpass(made, 10000);  // a gentle top roll-off keeps every effect soft
                pcm = finish_one_shot(std::move(made), 0.002, clip.group == Group::piano ? 0.25 : 0.012);
            }
            if (!write_ogg(out / clip.path, pcm, clip.rate)) {
                std::fprintf(stderr, "cannot write %s\n", (out / clip.path).string().c_str());
                written = false;
            }
        }
        if (!write_text(out / "SOUNDS.md", sounds_md(clips))) {
            std::fprintf(stderr, "cannot write %s\n", (out / "SOUNDS.md").string().c_str());
            written = false;
        }
        if (!written) return 1;
    }
    return check_all(out, clips) ? 0 : 1;
}
