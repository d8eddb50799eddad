/*
 * Checks the product of an integer amount and a float factor, rounded up, with the smallest 32-bit
 * integer as the result for NaN and for products outside the range at either end.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "game/ui/RewardMultiplier.h"

namespace {

struct Case {
    std::int32_t amount;
    float multiplier;
    std::int32_t expected;
};

class RewardMultiplierTest : public testing::TestWithParam<Case> {};

TEST_P(RewardMultiplierTest, TheProductIsRoundedUpAndOverflowBecomesTheSmallestInteger) {
    const Case c = GetParam();
    EXPECT_EQ(RewardMultiplier::Multiply(c.amount, c.multiplier), c.expected)
        << c.amount << " x " << c.multiplier;
}

constexpr std::int32_t Smallest = std::numeric_limits<std::int32_t>::min();

// 333 x 1.5 is 499.5 and becomes 500. The largest integer overflows even at 1.0, because a float
// cannot hold 2^31 - 1 and rounds it to 2^31.
INSTANTIATE_TEST_SUITE_P(
    Products, RewardMultiplierTest,
    testing::Values(Case{500, 2.5f, 1250}, Case{10, 2.5f, 25}, Case{333, 1.5f, 500},
                    Case{500, 5.0f, 2500}, Case{10, 0.0f, 0}, Case{7, 1.1f, 8},
                    // 2^30 × 2 is 2^31, one past the largest 32-bit integer.
                    Case{1 << 30, 2.0f, Smallest},
                    Case{std::numeric_limits<std::int32_t>::max(), 1.0f, Smallest},
                    Case{-(1 << 30), 3.0f, Smallest},
                    Case{500, std::numeric_limits<float>::quiet_NaN(), Smallest}));

}  // namespace
