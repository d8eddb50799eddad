/*
 * Checks AES-128 in CBC mode with padding against a known answer, over each length from 0 to 48
 * bytes, and with ciphertexts that must be refused. The tests share one key and one IV, built from
 * hex before they run. Encrypt and Decrypt return optionals, so a refusal shows as a result
 * without a value.
 */
#include "engine/crypto/Aes128Cbc.h"

#include <gtest/gtest.h>

#include <string>

using engine::Aes128Cbc;

namespace {

// Reads two digits at a time, so an odd last digit is dropped.
std::vector<std::uint8_t> FromHex(std::string_view hex) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(
            static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return bytes;
}

Aes128Cbc::Block BlockFromHex(std::string_view hex) {
    Aes128Cbc::Block block{};
    std::vector<std::uint8_t> bytes = FromHex(hex);
    // The copy checks no bounds: the hex must not give more bytes than the block holds, and fewer
    // leave the rest zero.
    std::copy(bytes.begin(), bytes.end(), block.begin());
    return block;
}

const Aes128Cbc::Block Key = BlockFromHex("2b7e151628aed2a6abf7158809cf4f3c");
const Aes128Cbc::Block Iv = BlockFromHex("000102030405060708090a0b0c0d0e0f");

TEST(Aes128Cbc, MatchesTheKnownAnswerAndAddsAWholePaddingBlock) {
    // Two blocks of the published CBC-AES128 example; a whole padding block follows them.
    auto plain = FromHex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51");
    auto cipher = Aes128Cbc::Encrypt(Key, Iv, plain);
    ASSERT_TRUE(cipher.has_value());
    ASSERT_EQ(cipher->size(), 48u);
    EXPECT_EQ(std::vector<std::uint8_t>(cipher->begin(), cipher->begin() + 32),
              FromHex("7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"));
    EXPECT_EQ(Aes128Cbc::Decrypt(Key, Iv, *cipher), plain);
}

TEST(Aes128Cbc, CipherTextIsTheNextWholeBlockAndRoundTrips) {
    for (std::size_t length = 0; length <= 48; ++length) {
        // Filling with the length itself makes some data look like padding, such as sixteen 0x10
        // bytes at length 16, and only the added bytes may be removed.
        std::vector<std::uint8_t> plain(length, static_cast<std::uint8_t>(length));
        auto cipher = Aes128Cbc::Encrypt(Key, Iv, plain);
        ASSERT_TRUE(cipher.has_value());
        // Length 15 gives 16 * (0 + 1) = 16, and length 16 gives 16 * (1 + 1) = 32.
        EXPECT_EQ(cipher->size(), 16 * (length / 16 + 1)) << length;
        EXPECT_EQ(Aes128Cbc::Decrypt(Key, Iv, *cipher), plain) << length;
    }
}

TEST(Aes128Cbc, RefusesCipherTextsThatCannotBeOurs) {
    std::vector<std::uint8_t> plain = {'h', 'i'};
    std::vector<std::uint8_t> cipher = *Aes128Cbc::Encrypt(Key, Iv, plain);

    EXPECT_FALSE(Aes128Cbc::Decrypt(Key, Iv, {}).has_value()) << "empty";
    std::vector<std::uint8_t> cut(cipher.begin(), cipher.end() - 1);
    EXPECT_FALSE(Aes128Cbc::Decrypt(Key, Iv, cut).has_value()) << "not whole blocks";
    // "hi" ends in fourteen 0x0e bytes of padding; changing the IV's last byte turns the
    // plaintext's last byte into 0x00 or 0x1f, neither of which is padding.
    for (std::uint8_t flip : {0x0e, 0x11}) {
        // CBC XORs the IV into the first plaintext block, so a flipped IV bit flips the same
        // plaintext bit: 0x0e ^ 0x11 = 0x1f.
        Aes128Cbc::Block iv = Iv;
        iv[15] ^= flip;
        EXPECT_FALSE(Aes128Cbc::Decrypt(Key, iv, cipher).has_value()) << int{flip};
    }
    Aes128Cbc::Block otherKey = Key;
    otherKey[0] ^= 1;
    auto underOtherKey = Aes128Cbc::Decrypt(otherKey, Iv, cipher);
    // A wrong key can leave valid padding by chance, so either a refusal or different bytes will
    // do.
    EXPECT_TRUE(!underOtherKey || *underOtherKey != plain);
}

}  // namespace
