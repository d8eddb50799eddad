/*
 * Puts a date-time through its round-trip text and the encryptor, and reverses both steps on
 * reading, so text that decrypts but does not parse raises an error instead of giving a default
 * time.
 */
#include "game/persistence/DateTimeEncryptor.h"

#include "game/persistence/AdvancedEncryptor.h"
#include "game/persistence/StoredValueError.h"

std::string DateTimeEncryptor::EncryptDateTime(const DateTime& dateTime) {
    return AdvancedEncryptor::Encrypt(dateTime.ToRoundTripString());
}

DateTime DateTimeEncryptor::DecryptDateTime(std::string_view encryptedDateTimeString) {
    std::optional<DateTime> parsed =
        DateTime::ParseRoundTrip(AdvancedEncryptor::Decrypt(encryptedDateTimeString));
    if (!parsed) {
        throw StoredValueError("An encrypted date-time is not in the round-trip form");
    }
    return *parsed;
}
