#pragma once
// The engine's seedable random source. Range(int, int) excludes the upper
// bound; Range(float, float) includes both ends.
#include <cstdint>
#include <random>

namespace host {

class Random {
public:
    explicit Random(uint32_t seed = 1) : gen_(seed) {}
    void seed(uint32_t s) { gen_.seed(s); }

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
};

}  // namespace host
