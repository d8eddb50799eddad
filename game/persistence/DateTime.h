#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/persistence/DateTimeKind.h"

// A moment as a count of 100-nanosecond ticks since 0001-01-01 00:00:00, with a kind.
// Between 0001-01-01T00:00:00.0000000 and 9999-12-31T23:59:59.9999999. Comparisons and
// differences look at the ticks only, whatever the kinds.
class DateTime {
public:
    using TickSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerDay = TicksPerSecond * 86'400;
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;
    // 1970-01-01T00:00:00.
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    static std::optional<DateTime> FromTicks(std::int64_t ticks, DateTimeKind kind);
    // Nothing for a date or time that does not exist (fraction in ticks, 0 to 9999999).
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour, int minute,
                                             int second, std::int64_t fraction, DateTimeKind kind);
    static constexpr DateTime MinValue() { return DateTime(0, DateTimeKind::Unspecified); }
    static constexpr DateTime MaxValue() { return DateTime(MaxTicks, DateTimeKind::Unspecified); }
    static DateTime Now();
    static DateTime UtcNow();

    std::int64_t Ticks() const { return ticks; }
    DateTimeKind Kind() const { return kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    // Ticks within the second.
    std::int64_t Fraction() const { return ticks % TicksPerSecond; }

    // An unspecified value counts as UTC here, and as local in ToUniversalTime. Results past
    // either end of the range stop at that end.
    DateTime ToLocalTime() const;
    DateTime ToUniversalTime() const;
    DateTime Add(TickSpan span) const;
    DateTime AddSeconds(double seconds) const;

    // yyyy-MM-ddTHH:mm:ss.fffffff, then "Z" for UTC, the local offset (+hh:mm) for local,
    // nothing for unspecified.
    std::string ToRoundTripString() const;
    // Exactly that form. A value with "Z" or an offset comes back as local time on this device.
    static std::optional<DateTime> ParseRoundTrip(std::string_view text);

    friend TickSpan operator-(const DateTime& a, const DateTime& b) {
        return TickSpan(a.ticks - b.ticks);
    }
    friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks == b.ticks; }
    friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) {
        return a.ticks <=> b.ticks;
    }

private:
    constexpr DateTime(std::int64_t ticks, DateTimeKind kind) : ticks(ticks), kind(kind) {}

    std::int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;
};
