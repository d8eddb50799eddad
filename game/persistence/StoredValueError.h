#pragma once

#include <stdexcept>
#include <string>

// A stored value that cannot be decoded: text that is not Base64, a ciphertext that does not
// decrypt, a date-time that is not in the round-trip form. The one error the persistence
// facades raise to their callers.
class StoredValueError : public std::runtime_error {
public:
    explicit StoredValueError(const std::string& message) : std::runtime_error(message) {}
};
