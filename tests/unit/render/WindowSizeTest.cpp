/*
 * Checks the parsing of sizes written as width, x and height, with one test run for each text in a
 * table.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/render/WindowSize.h"

namespace engine {
namespace {

struct SizeCase {
    std::string text;
    // An empty optional means that the text must be refused as a whole, with no partly read size.
    std::optional<WindowSize> expected;
};

class WindowSizeParseTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(WindowSizeParseTest, ParsesOnlyWellFormedSizes) {
    EXPECT_EQ(WindowSize::Parse(GetParam().text), GetParam().expected) << GetParam().text;
}

// Either case of x is accepted, and each side may be 1 to 16384: 16384 passes, while 16385 and 0
// fail. Signs, spaces, fractions and a third number are refused, and 99999999999, too large for 32
// bits, must fail rather than wrap around.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowSizeParseTest,
    ::testing::Values(SizeCase{"540x960", WindowSize{540, 960}},
                      SizeCase{"1080X1920", WindowSize{1080, 1920}},
                      SizeCase{"1x16384", WindowSize{1, 16384}}, SizeCase{"", std::nullopt},
                      SizeCase{"540", std::nullopt}, SizeCase{"540x", std::nullopt},
                      SizeCase{"x960", std::nullopt}, SizeCase{"0x960", std::nullopt},
                      SizeCase{"540x16385", std::nullopt}, SizeCase{"-540x960", std::nullopt},
                      SizeCase{"+540x960", std::nullopt}, SizeCase{" 540x960", std::nullopt},
                      SizeCase{"540x960 ", std::nullopt}, SizeCase{"540x9x6", std::nullopt},
                      SizeCase{"99999999999x960", std::nullopt},
                      SizeCase{"54.0x960", std::nullopt}));

}  // namespace
}  // namespace engine
