/*
 * Draws every value from one shared engine, so results depend on the seed and on the order of
 * calls.
 */
#include "engine/core/Random.h"

namespace engine {

std::mt19937& Random::Engine() {
    // The fixed seed makes unseeded runs repeat too.
    static std::mt19937 engine(5489u);
    return engine;
}

void Random::Seed(std::uint32_t seed) { Engine().seed(seed); }

float Random::Value() {
    // 2^24 + 1 evenly spaced values so that both 0 and 1 can come out.
    constexpr std::uint32_t steps = 1u << 24;
    std::uniform_int_distribution<std::uint32_t> dist(0, steps);
    return static_cast<float>(dist(Engine())) / static_cast<float>(steps);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    // The distribution includes both ends, hence max - 1: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> dist(min, max - 1);
    return dist(Engine());
}

}  // namespace engine
