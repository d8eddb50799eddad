#pragma once

#include <string>
#include <string_view>

#include "game/persistence/DateTime.h"

// Stores date-times as the encrypted text of their round-trip form.
class DateTimeEncryptor {
public:
    static std::string EncryptDateTime(const DateTime& dateTime);
    // Throws StoredValueError when the text does not decrypt or is not in the round-trip form.
    static DateTime DecryptDateTime(std::string_view encryptedDateTimeString);
};
