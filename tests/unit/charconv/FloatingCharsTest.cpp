#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "../../../cmake/web-support/FloatingChars.h"

// The browser build parses and writes floating-point numbers with coaster_web's functions; the
// desktop's C++ library is the reference they must agree with.
namespace {

struct ParseCase {
    const char* text;
    std::chars_format format;
};

std::string Name(const testing::TestParamInfo<ParseCase>& info) {
    return std::to_string(info.index);
}

class FloatingCharsParse : public testing::TestWithParam<ParseCase> {};

template <class T>
void ExpectSameParse(const ParseCase& c) {
    const char* first = c.text;
    const char* last = c.text + std::strlen(c.text);
    T expected = T(-7);
    T actual = T(-7);
    const std::from_chars_result want = std::from_chars(first, last, expected, c.format);
    const std::from_chars_result got = coaster_web::FromChars(first, last, actual, c.format);
    EXPECT_EQ(got.ec, want.ec) << '"' << c.text << '"';
    EXPECT_EQ(got.ptr - first, want.ptr - first) << '"' << c.text << '"';
    if (expected != expected) {
        EXPECT_NE(actual, actual) << '"' << c.text << '"';
    } else {
        EXPECT_EQ(actual, expected) << '"' << c.text << '"';
        EXPECT_EQ(std::signbit(actual), std::signbit(expected)) << '"' << c.text << '"';
    }
}

TEST_P(FloatingCharsParse, AgreesWithTheLibraryForDoubleAndFloat) {
    ExpectSameParse<double>(GetParam());
    ExpectSameParse<float>(GetParam());
}

constexpr auto general = std::chars_format::general;
constexpr auto fixed = std::chars_format::fixed;

INSTANTIATE_TEST_SUITE_P(
    Texts, FloatingCharsParse,
    testing::Values(
        // Plain numbers and their edges.
        ParseCase{"0", general}, ParseCase{"-0", general}, ParseCase{"1.5", general},
        ParseCase{"0.0035", general}, ParseCase{".5", general}, ParseCase{"5.", general},
        ParseCase{"12abc", general}, ParseCase{"1.5.2", general},
        // What from_chars refuses although strtod takes it.
        ParseCase{" 1", general}, ParseCase{"+1", general}, ParseCase{"0x10", general},
        ParseCase{".", general}, ParseCase{"-", general}, ParseCase{"", general},
        ParseCase{"--1", general},
        // Exponents: taken in the general format, left unread in the fixed one.
        ParseCase{"1e5", general}, ParseCase{"1e5", fixed}, ParseCase{"2.5E-3", general},
        ParseCase{"1e", general}, ParseCase{"1e+", general}, ParseCase{"1e+x", general},
        ParseCase{"0.25", fixed}, ParseCase{"-3.75", fixed},
        // Infinities, not-a-number and numbers out of range.
        ParseCase{"inf", general}, ParseCase{"-Infinity", general}, ParseCase{"infinit", general},
        ParseCase{"nan", general}, ParseCase{"NaN(12)", general}, ParseCase{"nan(", general},
        ParseCase{"1e400", general}, ParseCase{"-1e400", general}, ParseCase{"1e-400", general},
        ParseCase{"1e39", general}),
    Name);

// The game writes a float by its shortest text (the value as written, 0.0035, not its double
// widening) and reads it back as a double: the text must be the library's own.
TEST(FloatingCharsWrite, WritesTheLibrarysShortestText) {
    for (const float value : {0.0035f, 1.0f, 0.1f, -2.5f, 100000.0f, 1e20f, 1e-7f, 123456789.0f,
                              3.14159265f, 0.0f, -0.0f, 16777217.0f, 1e-40f, 3.4e38f}) {
        char mine[64];
        char theirs[64];
        const auto mineEnd = coaster_web::ToChars(mine, mine + sizeof mine, value).ptr;
        const auto theirsEnd = std::to_chars(theirs, theirs + sizeof theirs, value).ptr;
        const std::string mineText(mine, mineEnd);
        const std::string theirText(theirs, theirsEnd);
        EXPECT_EQ(mineText, theirText);
    }
}

TEST(FloatingCharsWrite, WritesTheLibrarysShortestTextOfADouble) {
    for (const double value : {0.1, 1.0 / 3.0, 1e21, 1e-5, 123456789012345678.0, 5e-324, 2.5}) {
        char mine[400];
        char theirs[400];
        const auto mineEnd = coaster_web::ToChars(mine, mine + sizeof mine, value).ptr;
        const auto theirsEnd = std::to_chars(theirs, theirs + sizeof theirs, value).ptr;
        EXPECT_EQ(std::string(mine, mineEnd), std::string(theirs, theirsEnd));
    }
}

TEST(FloatingCharsWrite, ReportsABufferTooSmall) {
    char text[3];
    const std::to_chars_result result = coaster_web::ToChars(text, text + sizeof text, 0.0035f);
    EXPECT_EQ(result.ec, std::errc::value_too_large);
    EXPECT_EQ(result.ptr, text + sizeof text);
}

}  // namespace
