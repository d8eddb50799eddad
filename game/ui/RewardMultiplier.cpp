#include "game/ui/RewardMultiplier.h"

#include <cmath>
#include <limits>

std::int32_t RewardMultiplier::Multiply(std::int32_t amount, float multiplier) {
    const float product = std::ceil(static_cast<float>(amount) * multiplier);
    // 2^31 is the first float past the range; the lower bound is exactly representable.
    constexpr float upper = 2147483648.0f;
    constexpr float lower = -2147483648.0f;
    if (!(product >= lower && product < upper)) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(product);
}
