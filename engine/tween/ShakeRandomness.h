#pragma once

namespace engine {

// How the swings of a shake pick their directions.
enum class ShakeRandomness {
    Full,      // every swing turns off the exact reversal by up to the randomness angle
    Harmonic,  // swings reverse exactly while the shake's axis drifts by up to that angle overall
};

}  // namespace engine
