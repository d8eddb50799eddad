/*
 * Checks Base64 encoding and strict decoding with known pairs, round trips of pseudo-random bytes
 * and texts the decoder must refuse, where a refusal is an optional without a value.
 */
#include "engine/crypto/Base64.h"

#include <gtest/gtest.h>

#include <random>

using engine::Base64;

namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

TEST(Base64, EncodesTheStandardVectors) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Base64::Encode(Bytes(plain)), encoded);
        EXPECT_EQ(Base64::Decode(encoded), Bytes(plain)) << encoded;
    }
    // These bits split into the 6-bit values 62, 63, 62, 63, the two for which the standard and
    // URL alphabets differ.
    const std::vector<std::uint8_t> high = {0xfb, 0xff, 0xbf};
    EXPECT_EQ(Base64::Encode(high), "+/+/") << "the standard alphabet, not the URL one";
}

TEST(Base64, RoundTripsEveryLengthOfRandomBytes) {
    // The fixed seed gives the same bytes on each run, so a failing length can be repeated.
    std::mt19937 random(42);
    for (std::size_t length = 0; length < 200; ++length) {
        std::vector<std::uint8_t> bytes(length);
        for (auto& byte : bytes) {
            byte = static_cast<std::uint8_t>(random());
        }
        std::string text = Base64::Encode(bytes);
        // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
        EXPECT_EQ(text.size(), (length + 2) / 3 * 4);
        EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
        EXPECT_EQ(Base64::Decode(text), bytes) << length;
    }
}

TEST(Base64, RejectsEveryTextThatIsNotCanonicalBase64) {
    // In "Zh==" the h is 33, binary 100001; its low four bits belong to no decoded byte and must
    // be zero.
    const char* invalid[] = {
        "A",        "AB",       "ABC",    "ABCDE",    // not whole groups
        "AB=C",     "A===",     "====",   "=AAA",     // padding out of place
        "AA==AA==", "Zg==Zg==",                       // padding before the end
        "Zg= ",     " Zg=",     "Zm9v\n", "Zm\n9v",   // whitespace
        "Zm9-",     "Zm9_",     "Zm9*",   "Zm9\xc3",  // outside the alphabet
        "Zh==",     "Zm9=",                           // unused bits set
    };
    for (const char* text : invalid) {
        EXPECT_FALSE(Base64::Decode(text).has_value()) << '"' << text << '"';
    }
    // The explicit length keeps the embedded null, where a plain char pointer would end the text.
    EXPECT_FALSE(Base64::Decode(std::string_view("AA\0A", 4)).has_value());
}

}  // namespace
