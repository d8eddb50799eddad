/*
 * Reads the current UTC time and turns written instants into UTC. The time comes from the system,
 * or from a stored instant moved on by the engine's real time. Parsing takes the date and time at
 * fixed positions, then moves a cursor over an optional fraction and a required zone. DateTime
 * judges whether the parts form a real date, and the zone offset is taken off last.
 */
#include "game/meta/DeviceClock.h"

#include <cctype>

#include "engine/core/Time.h"

namespace {

// Reads exactly count digits. A range past the end leaves value untouched, but a non-digit leaves
// it part-read, so callers use it only on success.
bool ReadDigits(std::string_view text, std::size_t at, std::size_t count, int& value) {
    if (at + count > text.size()) {
        return false;
    }
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        // The cast matters because isdigit is undefined for negative char values, which bytes
        // outside ASCII can be.
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            return false;
        }
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

bool Expect(std::string_view text, std::size_t at, char c) {
    return at < text.size() && text[at] == c;
}

}  // namespace

DateTime DeviceClock::UtcNow() {
    if (fixedUtc) {
        // The whole real time since start-up is added, not the time since the instant was set: one
        // set ten seconds into a run already reads ten seconds later.
        return fixedUtc->AddSeconds(engine::Time::realtimeAsDouble());
    }
    return DateTime::UtcNow();
}

std::optional<DateTime> DeviceClock::ParseInstant(std::string_view text, std::string& problem) {
    // Filled in before anything is read, so it holds text after a success too; only the returned
    // value tells the outcome.
    problem = "expected a UTC instant such as 2030-01-01T00:00:00Z";
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    if (!ReadDigits(text, 0, 4, year) || !Expect(text, 4, '-') || !ReadDigits(text, 5, 2, month) ||
        !Expect(text, 7, '-') || !ReadDigits(text, 8, 2, day) || !Expect(text, 10, 'T') ||
        !ReadDigits(text, 11, 2, hour) || !Expect(text, 13, ':') ||
        !ReadDigits(text, 14, 2, minute) || !Expect(text, 16, ':') ||
        !ReadDigits(text, 17, 2, second)) {
        return std::nullopt;
    }
    std::size_t at = 19;
    std::int64_t fraction = 0;
    if (Expect(text, at, '.')) {
        ++at;
        std::size_t digits = 0;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
            if (++digits > 7) {
                return std::nullopt;
            }
            fraction = fraction * 10 + (text[at] - '0');
            ++at;
        }
        if (digits == 0) {
            return std::nullopt;
        }
        // Pads the fraction to seven digits: ".25" gives 25 after two digits, and five more tens
        // make it 2500000.
        for (std::size_t i = digits; i < 7; ++i) {
            fraction *= 10;
        }
    }
    int offsetMinutes = 0;
    if (Expect(text, at, 'Z')) {
        ++at;
    } else if (Expect(text, at, '+') || Expect(text, at, '-')) {
        const int sign = text[at] == '-' ? -1 : 1;
        int offsetHours = 0;
        int offsetMins = 0;
        if (!ReadDigits(text, at + 1, 2, offsetHours) || !Expect(text, at + 3, ':') ||
            !ReadDigits(text, at + 4, 2, offsetMins) || offsetHours > 14 || offsetMins > 59) {
            return std::nullopt;
        }
        offsetMinutes = sign * (offsetHours * 60 + offsetMins);
        at += 6;
    } else {
        problem = "the instant needs its zone: Z or an offset such as +02:00";
        return std::nullopt;
    }
    if (at != text.size()) {
        return std::nullopt;
    }
    std::optional<DateTime> local =
        DateTime::FromParts(year, month, day, hour, minute, second, fraction, DateTimeKind::Utc);
    if (!local) {
        problem = "no such date or time";
        return std::nullopt;
    }
    // Local time is UTC plus the offset, so the offset is subtracted: 12:00 at +02:00 has 120
    // minutes and becomes 10:00. This can carry a valid date past the calendar's end, hence the
    // second check.
    std::optional<DateTime> utc = DateTime::FromTicks(
        local->Ticks() - std::int64_t{offsetMinutes} * 60 * DateTime::TicksPerSecond,
        DateTimeKind::Utc);
    if (!utc) {
        problem = "the instant lies outside the calendar";
    }
    return utc;
}
