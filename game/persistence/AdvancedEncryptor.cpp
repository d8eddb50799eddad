/*
 * Holds one key and IV for the whole process and uses them to turn text into Base64 ciphertext and
 * back. Configure must succeed before Encrypt or Decrypt, which both fetch the pair through
 * RequireSecrets and throw without it. Failures of the cipher or of Base64 become
 * StoredValueError, so callers have one type to catch.
 */
#include "game/persistence/AdvancedEncryptor.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "engine/crypto/Aes128Cbc.h"
#include "engine/crypto/Base64.h"
#include "engine/ui/Utf8.h"
#include "game/persistence/StoredValueError.h"

namespace {

struct Secrets {
    engine::Aes128Cbc::Block key{};
    engine::Aes128Cbc::Block iv{};
    bool configured = false;
};

Secrets& Current() {
    static Secrets secrets;
    return secrets;
}

// Copies without a bounds check, so the text must have passed CheckSecret: 16 ASCII characters are
// 16 bytes, exactly one AES block.
engine::Aes128Cbc::Block ToBlock(std::string_view text) {
    engine::Aes128Cbc::Block block{};
    std::copy(text.begin(), text.end(), block.begin());
    return block;
}

const Secrets& RequireSecrets() {
    const Secrets& secrets = Current();
    if (!secrets.configured) {
        throw StoredValueError("The encryption key and IV are not set");
    }
    return secrets;
}

std::span<const std::uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

std::optional<std::string> AdvancedEncryptor::CheckSecret(std::string_view text) {
    // Counted in characters, as a person reading the message counts them; bytes that are not
    // UTF-8 count one each.
    std::size_t characters = engine::Utf8::Decode(text).size();
    if (characters != 16) {
        return "must be exactly 16 characters, has " + std::to_string(characters);
    }
    // Rules out longer byte lengths too, since 16 accented letters would pass the count above yet
    // take 32 bytes.
    bool ascii =
        std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
    if (!ascii) {
        return std::string("must hold printable ASCII characters only");
    }
    return std::nullopt;
}

bool AdvancedEncryptor::Configure(std::string_view key, std::string_view iv) {
    // CheckSecret returns a problem, so a value here means the text is unusable. Both are checked
    // before the assignment, which leaves an earlier pair in force on failure.
    if (CheckSecret(key) || CheckSecret(iv)) {
        return false;
    }
    Current() = Secrets{ToBlock(key), ToBlock(iv), true};
    return true;
}

bool AdvancedEncryptor::IsConfigured() {
    return Current().configured;
}

void AdvancedEncryptor::Reset() {
    Current() = Secrets{};
}

std::string AdvancedEncryptor::Encrypt(std::string_view data) {
    const Secrets& secrets = RequireSecrets();
    auto cipher = engine::Aes128Cbc::Encrypt(secrets.key, secrets.iv, Bytes(data));
    if (!cipher) {
        throw StoredValueError("The cipher failed to encrypt a value");
    }
    return engine::Base64::Encode(*cipher);
}

std::string AdvancedEncryptor::Decrypt(std::string_view encryptedData) {
    const Secrets& secrets = RequireSecrets();
    auto cipher = engine::Base64::Decode(encryptedData);
    if (!cipher) {
        throw StoredValueError("An encrypted value is not valid Base64");
    }
    auto plain = engine::Aes128Cbc::Decrypt(secrets.key, secrets.iv, *cipher);
    if (!plain) {
        throw StoredValueError("An encrypted value does not decrypt (length or padding)");
    }
    std::string text(plain->begin(), plain->end());
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    // A leading UTF-8 byte order mark is not part of the returned text; one further in stays.
    if (text.starts_with(ByteOrderMark)) {
        text.erase(0, ByteOrderMark.size());
    }
    return text;
}
