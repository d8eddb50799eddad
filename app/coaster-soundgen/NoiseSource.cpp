/*
 * Steps a 64-bit xorshift state and scales the top 53 bits of its product to -1 up to just under
 * 1.
 */
#include "NoiseSource.h"

double NoiseSource::Next() {
    // A zero state would stay zero; the constructor's seed | 1 rules that out.
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    const std::uint64_t bits = state * 0x2545F4914F6CDD1DULL;
    return static_cast<double>(bits >> 11) / static_cast<double>(1ULL << 52) - 1.0;
}
