#pragma once

#include <optional>
#include <string>
#include <string_view>

// Encrypts texts with AES-128-CBC (PKCS#7) under the game's key and IV and armours them in
// Base64. The key and IV come from the settings, the same for every install: a value
// encrypted under one pair reads back only under the same pair.
class AdvancedEncryptor {
public:
    // What is wrong with a key or IV text (it must be exactly 16 ASCII characters); nothing
    // when it is usable. The problem never quotes the text.
    static std::optional<std::string> CheckSecret(std::string_view text);
    // Sets Key and IV; false, changing nothing, when either is unusable.
    static bool Configure(std::string_view key, std::string_view iv);
    static bool IsConfigured();
    // Forgets Key and IV.
    static void Reset();

    // Throws StoredValueError when no key is configured.
    static std::string Encrypt(std::string_view data);
    // Throws StoredValueError for text that is not Base64, a ciphertext that is not whole
    // blocks or whose padding is wrong, or when no key is configured.
    static std::string Decrypt(std::string_view encryptedData);
};
