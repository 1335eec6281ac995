#include "engine/core/Random.h"

namespace engine {

std::mt19937_64& Random::Generator() {
    static std::mt19937_64 g(0);
    return g;
}

void Random::Seed(uint64_t seed) { Generator().seed(seed); }

int Random::Range(int lo, int hi) {
    if (hi <= lo) return lo;
    // Not std::uniform_int_distribution: its results differ between standard libraries, and runs must repeat.
    const uint64_t span = static_cast<uint64_t>(hi - lo);
    return lo + static_cast<int>(Generator()() % span);
}

float Random::Range(float lo, float hi) {
    const double u = static_cast<double>(Generator()() >> 11) * (1.0 / 9007199254740992.0);
    return static_cast<float>(lo + (hi - lo) * u);
}

}  // namespace engine
