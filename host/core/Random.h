#pragma once
// The engine's seedable random source. Range(int, int) excludes the upper
// bound; Range(float, float) includes both ends.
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
        std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
        return d(gen_);
    }
    float range(float minInclusive, float maxInclusive) {
        if (maxInclusive <= minInclusive) return minInclusive;
        // uniform_real_distribution is half-open; draw on 2^24 steps so the top is reachable.
        std::uniform_int_distribution<uint32_t> d(0, 1u << 24);
        float t = float(d(gen_)) / float(1u << 24);
        return minInclusive + (maxInclusive - minInclusive) * t;
    }
    float value() { return range(0.0f, 1.0f); }

private:
    std::mt19937 gen_;
    uint32_t seed_;
};

}  // namespace host
