// Chest unlock times are read back from stored text: decrypting and parsing must survive any
// input; an unspecified time formats back to the same text, a local one to a text that parses.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "game/persistence/AdvancedEncryptor.h"
#include "game/persistence/DateTime.h"
#include "game/persistence/DateTimeEncryptor.h"
#include "game/persistence/StoredValueError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetEnabled(false);
    // A zone with daylight saving, so that conversions meet gaps and overlaps.
    static const int zone = setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    static const bool configured =
        AdvancedEncryptor::Configure("fuzzing key 0001", "fuzzing iv 00001");
    if (zone != 0 || !configured) {
        std::abort();
    }
    std::string text(reinterpret_cast<const char*>(data), size);
    try {
        DateTimeEncryptor::DecryptDateTime(text);
    } catch (const StoredValueError&) {
    }
    // The same text as a plaintext reaches the parser through the cipher.
    try {
        DateTime parsed = DateTimeEncryptor::DecryptDateTime(AdvancedEncryptor::Encrypt(text));
        std::string_view plain = text;
        if (plain.starts_with("\xEF\xBB\xBF")) {
            plain.remove_prefix(3);
        }
        if (parsed.Kind() == DateTimeKind::Unspecified && parsed.ToRoundTripString() != plain) {
            std::abort();
        }
        if (!DateTime::ParseRoundTrip(parsed.ToRoundTripString())) {
            std::abort();
        }
    } catch (const StoredValueError&) {
    }
    return 0;
}
