/*
 * Encrypts and decrypts whole buffers through one shared routine over OpenSSL's EVP interface,
 * with a flag choosing the direction. Decrypt screens the length first, and a failure at any step
 * gives nothing.
 */
#include "engine/crypto/Aes128Cbc.h"

#include <openssl/evp.h>

#include <climits>
#include <memory>

namespace engine {

namespace {

struct ContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter>;

std::optional<std::vector<std::uint8_t>> Run(bool encrypt, const Aes128Cbc::Block& key,
                                             const Aes128Cbc::Block& iv,
                                             std::span<const std::uint8_t> input) {
    // EVP takes lengths as int. The margin also leaves room for the padding block, so written +
    // last cannot overflow.
    if (input.size() > static_cast<std::size_t>(INT_MAX) - 32) {
        return std::nullopt;
    }
    Context context(EVP_CIPHER_CTX_new());
    if (!context || EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, key.data(),
                                      iv.data(), encrypt ? 1 : 0) != 1) {
        return std::nullopt;
    }
    // Encryption can add up to one block of padding: 5 bytes become 16, and 16 become 32.
    std::vector<std::uint8_t> output(input.size() + 16);
    int written = 0;
    if (EVP_CipherUpdate(context.get(), output.data(), &written, input.data(),
                         static_cast<int>(input.size())) != 1) {
        return std::nullopt;
    }
    int last = 0;
    // When decrypting, the padding is checked here, so the bytes already in output must not be
    // handed out before this succeeds.
    if (EVP_CipherFinal_ex(context.get(), output.data() + written, &last) != 1) {
        return std::nullopt;
    }
    output.resize(static_cast<std::size_t>(written + last));
    return output;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> Aes128Cbc::Encrypt(const Block& key, const Block& iv,
                                                            std::span<const std::uint8_t> plain) {
    return Run(true, key, iv, plain);
}

std::optional<std::vector<std::uint8_t>> Aes128Cbc::Decrypt(const Block& key, const Block& iv,
                                                            std::span<const std::uint8_t> cipher) {
    if (cipher.empty() || cipher.size() % 16 != 0) {
        return std::nullopt;
    }
    return Run(false, key, iv, cipher);
}

}  // namespace engine
