/*
 * Checks the encryption of stored texts into Base64 and the layer above it that stores a date-time
 * as its encrypted round-trip text. Reading goes the other way: decode, decrypt, then parse, and a
 * failure at any of these steps has to reach the caller as StoredValueError. The key and IV are
 * static state shared by both layers, so a test that configures or resets them changes what later
 * calls in it can read.
 */
#include <gtest/gtest.h>

#include "game/persistence/AdvancedEncryptor.h"
#include "game/persistence/DateTimeEncryptor.h"
#include "game/persistence/StoredValueError.h"
#include "tests/unit/persistence/PrefsFixture.h"
#include "tests/unit/persistence/TimeZone.h"

namespace {

// The tests encrypt without configuring anything first, so they rely on the base fixture to put a
// key and IV in place.
class EncryptorTest : public PrefsFixture {};

TEST_F(EncryptorTest, CipherTextsAreWholeBlocksInBase64AndRoundTrip) {
    // Padding is always added, so an empty text still fills one block of 16 bytes, which is 24
    // Base64 characters. The 27 characters of a date-time and a text of exactly 16 bytes both take
    // two blocks: 32 bytes, or 44 characters.
    EXPECT_EQ(AdvancedEncryptor::Encrypt("").size(), 24u);
    EXPECT_EQ(AdvancedEncryptor::Encrypt(DateTime::MaxValue().ToRoundTripString()).size(), 44u);
    EXPECT_EQ(AdvancedEncryptor::Encrypt(std::string(16, 'a')).size(), 44u);
    // Lengths 15 and 16 sit on either side of the block boundary, where the padding goes from one
    // byte to a whole extra block.
    const std::string texts[] = {
        "", "a", std::string(15, 'x'), std::string(16, 'y'), "héllo ✓ 😀", std::string(1000, 'z')};
    for (const std::string& text : texts) {
        std::string encrypted = AdvancedEncryptor::Encrypt(text);
        EXPECT_EQ(encrypted, AdvancedEncryptor::Encrypt(text)) << "one IV for every value";
        EXPECT_EQ(AdvancedEncryptor::Decrypt(encrypted), text);
    }
    EXPECT_EQ(AdvancedEncryptor::Decrypt(AdvancedEncryptor::Encrypt("\xEF\xBB\xBFtext")), "text")
        << "a leading byte-order mark is skipped";
}

TEST_F(EncryptorTest, TextsThatDoNotDecryptAreErrorsForTheCaller) {
    std::string good = AdvancedEncryptor::Encrypt("value");
    // In order: characters outside the alphabet, a length that is not a multiple of four, three
    // decoded bytes where a block needs 16, no block at all, and padding signs at the front.
    const std::string invalid[] = {
        "not base64!",
        good.substr(0, good.size() - 1),
        "AAAA",
        "",
        std::string(good.rbegin(), good.rend()),
    };
    for (const std::string& text : invalid) {
        EXPECT_THROW(AdvancedEncryptor::Decrypt(text), StoredValueError) << text;
    }
    // Asserted because a refused key would leave the old one active, and the text would then
    // decrypt.
    ASSERT_TRUE(AdvancedEncryptor::Configure("another key 1234", "fedcba9876543210"));
    EXPECT_THROW(AdvancedEncryptor::Decrypt(good), StoredValueError)
        << "a value reads back only under its own key";
}

TEST_F(EncryptorTest, KeysAndIvsMustBeSixteenAsciiCharacters) {
    std::string before = AdvancedEncryptor::Encrypt("x");
    // The last two are 16 bytes long and fail on content alone: é takes two bytes and is not
    // ASCII, and a tab is a control character.
    const char* unusable[] = {"", "fifteen chars..", "seventeen chars..", "sixteen chars é",
                              "tab\tin the key.."};
    for (const char* secret : unusable) {
        EXPECT_TRUE(AdvancedEncryptor::CheckSecret(secret).has_value()) << secret;
        EXPECT_FALSE(AdvancedEncryptor::Configure(secret, "fedcba9876543210"));
        // The bad text is tried as key and as IV, each beside a usable partner. The comparison
        // below shows that the good half is not installed alone.
        EXPECT_FALSE(AdvancedEncryptor::Configure("0123456789abcdef", secret));
        EXPECT_EQ(AdvancedEncryptor::Encrypt("x"), before) << "nothing changed";
        // Searching for an empty text succeeds at position 0, so the check that the message does
        // not quote the secret makes sense only for the others.
        if (*secret != '\0') {
            EXPECT_EQ(AdvancedEncryptor::CheckSecret(secret)->find(secret), std::string::npos);
        }
    }
    EXPECT_FALSE(AdvancedEncryptor::CheckSecret("0123456789abcdef").has_value());
    AdvancedEncryptor::Reset();
    EXPECT_FALSE(AdvancedEncryptor::IsConfigured());
    EXPECT_THROW(AdvancedEncryptor::Encrypt("x"), StoredValueError);
    // This text was readable a moment ago, so the error comes from the absent key.
    EXPECT_THROW(AdvancedEncryptor::Decrypt(before), StoredValueError);
}

TEST_F(EncryptorTest, DateTimesRoundTripThroughTheirEncryptedForm) {
    TimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    // 02:30 on 31 March 2024 is skipped by the clocks of this zone. As an Unspecified value it is
    // never converted, so it must come back unchanged.
    const DateTime unspecified[] = {
        DateTime::MaxValue(), DateTime::MinValue(),
        DateTime::FromParts(2024, 3, 31, 2, 30, 0, 1, DateTimeKind::Unspecified).value()};
    for (const DateTime& time : unspecified) {
        DateTime back =
            DateTimeEncryptor::DecryptDateTime(DateTimeEncryptor::EncryptDateTime(time));
        EXPECT_EQ(back.Ticks(), time.Ticks());
        EXPECT_EQ(back.Kind(), DateTimeKind::Unspecified);
    }
    DateTime utc = DateTime::FromParts(2024, 8, 1, 6, 0, 0, 42, DateTimeKind::Utc).value();
    DateTime fromUtc = DateTimeEncryptor::DecryptDateTime(DateTimeEncryptor::EncryptDateTime(utc));
    // Utc does not survive storage: the text ends in Z and parsing moves it to local time, so
    // 06:00 UTC comes back as 08:00 Local, the same instant.
    EXPECT_EQ(fromUtc.Kind(), DateTimeKind::Local);
    EXPECT_EQ(fromUtc.Ticks(), utc.ToLocalTime().Ticks());
    DateTime local = DateTime::FromParts(2024, 12, 1, 6, 0, 0, 0, DateTimeKind::Local).value();
    DateTime fromLocal =
        DateTimeEncryptor::DecryptDateTime(DateTimeEncryptor::EncryptDateTime(local));
    EXPECT_EQ(fromLocal.Kind(), DateTimeKind::Local);
    EXPECT_EQ(fromLocal.Ticks(), local.Ticks());
    EXPECT_EQ(DateTimeEncryptor::EncryptDateTime(DateTime::MaxValue()).size(), 44u);
}

TEST_F(EncryptorTest, ADateTimeThatIsNotInTheRoundTripFormIsAnError) {
    // These decrypt without trouble and fail only at the parsing step, which must raise the same
    // error type as a failed decryption.
    const std::string plaintexts[] = {"hello", "2024-01-01", "9999-12-31T23:59:59.9999999Q", ""};
    for (const std::string& text : plaintexts) {
        EXPECT_THROW(DateTimeEncryptor::DecryptDateTime(AdvancedEncryptor::Encrypt(text)),
                     StoredValueError)
            << text;
    }
    EXPECT_THROW(DateTimeEncryptor::DecryptDateTime("garbage"), StoredValueError);
}

}  // namespace
