#pragma once

#include <cstdint>

// White noise from a fixed seed, so every build makes the same sounds.
class NoiseSource {
public:
    explicit NoiseSource(std::uint64_t seed) : state(seed | 1) {}
    // Uniform in -1..1.
    double Next();
    // Uniform in 0..1.
    double Unit() { return 0.5 * (Next() + 1.0); }

private:
    std::uint64_t state;
};
