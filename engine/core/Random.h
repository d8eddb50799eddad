#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The one seedable generator of the game; --seed makes a run repeatable.
class Random {
public:
    static void Seed(std::uint32_t seed);
    // Uniform in [0, 1], both ends included.
    static float Value();
    // Uniform in [min, max], both ends included.
    static float Range(float min, float max);
    // Uniform integer in [min, max), as the game's integer ranges are; min when max <= min.
    static int Range(int min, int max);

private:
    static std::mt19937& Engine();
};

}  // namespace engine
