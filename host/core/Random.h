#pragma once
// The engine's seedable random source. Range(int, int) excludes the upper
// bound; Range(float, float) includes both ends. The same seed gives the same
// numbers on every platform: the standard distributions are left to each
// library to define (libstdc++ and libc++ differ), so the ranges are drawn
// here from the engine's raw 32-bit numbers.
#include <cstdint>
#include <random>
#include <string_view>

namespace host {

class Random {
public:
    explicit Random(uint32_t seed = 1) : gen_(seed), seed_(seed) {}
    void seed(uint32_t s) {
        gen_.seed(s);
        seed_ = s;
    }
    // Set for runs that must repeat exactly (headless): what would otherwise
    // draw from the device's entropy draws from a source derived from the seed.
    bool repeatable = false;
    // A seed for a source of its own, from this one's seed and `salt`; it
    // draws nothing, so the engine's sequence stays as it is.
    uint32_t derive(std::string_view salt) const {
        uint64_t h = 1469598103934665603ull ^ seed_;  // FNV-1a over the seed and the salt
        for (unsigned char c : salt) h = (h ^ c) * 1099511628211ull;
        return uint32_t(h ^ (h >> 32));
    }
    // The seed for a source of a script's own: derived in repeatable runs, from the device otherwise.
    uint32_t seedFor(std::string_view salt) const { return repeatable ? derive(salt) : std::random_device{}(); }

    int range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        return int(int64_t(minInclusive) + int64_t(below(uint32_t(int64_t(maxExclusive) - minInclusive))));
    }
    float range(float minInclusive, float maxInclusive) {
        if (maxInclusive <= minInclusive) return minInclusive;
        // On 2^24 + 1 steps, so both ends are reachable.
        float t = float(below((1u << 24) + 1)) / float(1u << 24);
        return minInclusive + (maxInclusive - minInclusive) * t;
    }
    // A number in [0, n), n > 0, without the modulo's bias: raw numbers in the
    // incomplete last block of n are drawn again.
    uint32_t below(uint32_t n) {
        uint32_t limit = uint32_t(-n) % n;  // 2^32 mod n: that many low numbers are dropped
        for (;;) {
            uint32_t x = uint32_t(gen_());
            if (x >= limit) return x % n;
        }
    }
    float value() { return range(0.0f, 1.0f); }

private:
    std::mt19937 gen_;
    uint32_t seed_;
};

}  // namespace host
