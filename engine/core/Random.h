#pragma once
// The loop's seeded random source: the same seed gives the same run.
#include <cstdint>
#include <random>

namespace engine {

struct Random {
    static void Seed(uint64_t seed);
    // A whole number in [minInclusive, maxExclusive).
    static int Range(int minInclusive, int maxExclusive);
    // A number in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    static std::mt19937_64& Generator();
};

}  // namespace engine
