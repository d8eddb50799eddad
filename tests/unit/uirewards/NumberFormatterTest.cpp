#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "game/ui/NumberFormatter.h"

namespace {

struct FormatCase {
    float value;
    const char* text;
};

class FormatNumberTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatNumberTest, GivesTheShortText) {
    EXPECT_EQ(NumberFormatter::FormatNumber(GetParam().value), GetParam().text)
        << "for " << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(
    Table, FormatNumberTest,
    ::testing::Values(
        // Below a thousand: whole numbers, halves away from zero.
        FormatCase{0.0f, "0"}, FormatCase{7.0f, "7"}, FormatCase{999.0f, "999"},
        FormatCase{2.5f, "3"}, FormatCase{-2.5f, "-3"}, FormatCase{-0.2f, "0"},
        FormatCase{999.5f, "1000"},
        // Each band starts at its power of ten and keeps exactly one decimal.
        FormatCase{1000.0f, "1.0k"}, FormatCase{12345.0f, "12.3k"}, FormatCase{1250.0f, "1.3k"},
        FormatCase{1350.0f, "1.4k"},
        // 1.05f is stored just below 1.05; read at a float's precision it still rounds up.
        FormatCase{1050.0f, "1.1k"}, FormatCase{999999.0f, "1000.0k"},
        FormatCase{-1500.0f, "-1.5k"}, FormatCase{1500000.0f, "1.5M"},
        FormatCase{2000000000.0f, "2.0B"}, FormatCase{-2147483648.0f, "-2.1B"},
        FormatCase{1e12f, "1.0T"}, FormatCase{2.5e15f, "2500.0T"},
        FormatCase{std::numeric_limits<float>::infinity(), "\u221e"}));

}  // namespace
