#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {

// AES with a 128-bit key in CBC mode with PKCS#7 padding (OpenSSL).
class Aes128Cbc {
public:
    using Block = std::array<std::uint8_t, 16>;

    // The ciphertext is 16 × (⌊size / 16⌋ + 1) bytes. Nothing when the cipher fails.
    static std::optional<std::vector<std::uint8_t>> Encrypt(const Block& key, const Block& iv,
                                                            std::span<const std::uint8_t> plain);
    // Nothing for a length that is not a positive multiple of 16 or for wrong padding.
    static std::optional<std::vector<std::uint8_t>> Decrypt(const Block& key, const Block& iv,
                                                            std::span<const std::uint8_t> cipher);
};

}  // namespace engine
