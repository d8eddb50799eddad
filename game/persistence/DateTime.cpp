/*
 * Represents a moment as one count of ticks from 0001-01-01 plus a kind, and derives calendar
 * fields, zone conversions and text from that count. The day helpers turn dates into day numbers
 * and back, and the public methods build on them. Ticks stay between 0 and MaxTicks: construction
 * from parts, ticks or text gives nullopt outside that range, while the clock, zone conversions
 * and additions clamp to its ends. Zone offsets are asked of the system for each conversion, so
 * results follow the device's current zone rules.
 */
#include "game/persistence/DateTime.h"

#include <array>
#include <cmath>
#include <ctime>

namespace {

constexpr std::int64_t TicksPerMinute = DateTime::TicksPerSecond * 60;
constexpr std::int64_t TicksPerHour = TicksPerMinute * 60;

struct CivilDate {
    int year;
    int month;
    int day;
};

// Days since 0001-01-01 of a date of the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(int year, int month, int day) {
    // Years are counted from March, which puts the leap day at the end of the year, so January and
    // February belong to the year before.
    std::int64_t y = year - (month <= 2 ? 1 : 0);
    std::int64_t era = y / 400;
    std::int64_t yearOfEra = y - era * 400;
    // The 153 formula gives the days before a month counted from March: May is month 2, (153 * 2 +
    // 2) / 5 = 61, the 31 days of March plus the 30 of April.
    std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 306 days lie between 0000-03-01 (day 0 of era 0) and 0001-01-01.
    return era * 146097 + dayOfEra - 306;
}

// The inverse of DaysFromCivil. Days must not be negative, because the divisions truncate toward
// zero.
CivilDate CivilFromDays(std::int64_t days) {
    std::int64_t z = days + 306;
    std::int64_t era = z / 146097;
    std::int64_t dayOfEra = z - era * 146097;
    // Leap days are taken out before dividing by 365. The last term matters on the final day of an
    // era: 146096 - 100 + 4 - 1 = 145999 gives year 399, where 146000 would give 400.
    std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Day 306 of the March-based year gives mp 10, which maps to month 1, and day 306 - 306 + 1 =
    // 1, so 1 January.
    std::int64_t mp = (5 * dayOfYear + 2) / 153;
    int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1 to 12, since it indexes the table unchecked.
int DaysInMonth(int year, int month) {
    constexpr std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[static_cast<std::size_t>(month - 1)];
}

// Rounds toward negative infinity, so a moment half a second before 1970 falls in second -1 and
// not in second 0.
std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor) {
    std::int64_t quotient = value / divisor;
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

// The device's offset from UTC, in ticks, at a UTC moment.
std::int64_t LocalOffsetAt(std::int64_t utcTicks) {
    std::time_t seconds = static_cast<std::time_t>(
        FloorDiv(utcTicks - DateTime::UnixEpochTicks, DateTime::TicksPerSecond));
    std::tm local{};
    if (!localtime_r(&seconds, &local)) {
        // With no local time available the device is treated as being on UTC.
        return 0;
    }
    return static_cast<std::int64_t>(local.tm_gmtoff) * DateTime::TicksPerSecond;
}

std::int64_t ClampTicks(std::int64_t ticks) {
    return ticks < 0 ? 0 : (ticks > DateTime::MaxTicks ? DateTime::MaxTicks : ticks);
}

// Writes exactly width digits with leading zeros, so 7 at width 2 becomes "07". Higher digits are
// dropped; value must not be negative and width must not exceed 20.
void AppendDigits(std::string& text, std::int64_t value, int width) {
    std::array<char, 20> digits{};
    for (int i = width - 1; i >= 0; --i) {
        digits[static_cast<std::size_t>(i)] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    text.append(digits.data(), static_cast<std::size_t>(width));
}

// The caller must ensure that at + width lies within the text. Signs and spaces are refused like
// any other non-digit.
std::optional<std::int64_t> ReadDigits(std::string_view text, std::size_t at, std::size_t width) {
    std::int64_t value = 0;
    for (std::size_t i = at; i < at + width; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

std::optional<DateTime> DateTime::FromTicks(std::int64_t ticks, DateTimeKind kind) {
    if (ticks < 0 || ticks > MaxTicks) {
        return std::nullopt;
    }
    return DateTime(ticks, kind);
}

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute,
                                            int second, std::int64_t fraction, DateTimeKind kind) {
    // The month is tested before DaysInMonth uses it, so the order of these conditions matters.
    // 1900-02-29 is refused because 1900 is not a leap year.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59 || fraction < 0 || fraction >= TicksPerSecond) {
        return std::nullopt;
    }
    std::int64_t ticks = DaysFromCivil(year, month, day) * TicksPerDay + hour * TicksPerHour +
                         minute * TicksPerMinute + second * TicksPerSecond + fraction;
    return DateTime(ticks, kind);
}

DateTime DateTime::UtcNow() {
    auto sinceEpoch =
        std::chrono::duration_cast<TickSpan>(std::chrono::system_clock::now().time_since_epoch());
    return DateTime(ClampTicks(UnixEpochTicks + sinceEpoch.count()), DateTimeKind::Utc);
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

int DateTime::Year() const {
    return CivilFromDays(ticks / TicksPerDay).year;
}
int DateTime::Month() const {
    return CivilFromDays(ticks / TicksPerDay).month;
}
int DateTime::Day() const {
    return CivilFromDays(ticks / TicksPerDay).day;
}
int DateTime::Hour() const {
    return static_cast<int>(ticks % TicksPerDay / TicksPerHour);
}
int DateTime::Minute() const {
    return static_cast<int>(ticks % TicksPerHour / TicksPerMinute);
}
int DateTime::Second() const {
    return static_cast<int>(ticks % TicksPerMinute / TicksPerSecond);
}

// An Unspecified value is taken as UTC here, whereas ToUniversalTime takes it as local.
DateTime DateTime::ToLocalTime() const {
    if (kind == DateTimeKind::Local) {
        return *this;
    }
    return DateTime(ClampTicks(ticks + LocalOffsetAt(ticks)), DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind == DateTimeKind::Utc) {
        return *this;
    }
    // The offset belongs to the UTC moment being sought: guess it from the wall time, then
    // correct it once from the moment that guess gives.
    std::int64_t guess = ticks - LocalOffsetAt(ticks);
    // Example: the offset goes from +1 to +2 hours at 01:00 UTC. Wall time 01:30 read as UTC gives
    // +2 and the guess 23:30 of the day before; the offset there is +1, so the result is 00:30
    // UTC.
    return DateTime(ClampTicks(ticks - LocalOffsetAt(guess)), DateTimeKind::Utc);
}

DateTime DateTime::Add(TickSpan span) const {
    std::int64_t sum = 0;
    // A sum too large for 64 bits saturates at the end the span points to, rather than wrapping
    // round to the other one.
    if (__builtin_add_overflow(ticks, span.count(), &sum)) {
        sum = span.count() < 0 ? 0 : MaxTicks;
    }
    return DateTime(ClampTicks(sum), kind);
}

DateTime DateTime::AddSeconds(double seconds) const {
    double span = std::round(seconds * static_cast<double>(TicksPerSecond));
    // NaN has to be caught first: it fails both comparisons below and would reach the integer
    // cast, which is undefined for it.
    if (std::isnan(span)) {
        return *this;
    }
    // A span this large reaches the end from any starting point. Returning here also keeps
    // infinities and oversized values out of the cast.
    if (span >= static_cast<double>(MaxTicks)) {
        return DateTime(MaxTicks, kind);
    }
    if (span <= -static_cast<double>(MaxTicks)) {
        return DateTime(0, kind);
    }
    return Add(TickSpan(static_cast<std::int64_t>(span)));
}

// The date and time take 27 characters; UTC adds one, Local adds six, and Unspecified adds
// nothing. ParseRoundTrip tells the forms apart by these lengths.
std::string DateTime::ToRoundTripString() const {
    std::string text;
    text.reserve(33);
    AppendDigits(text, Year(), 4);
    text += '-';
    AppendDigits(text, Month(), 2);
    text += '-';
    AppendDigits(text, Day(), 2);
    text += 'T';
    AppendDigits(text, Hour(), 2);
    text += ':';
    AppendDigits(text, Minute(), 2);
    text += ':';
    AppendDigits(text, Second(), 2);
    text += '.';
    AppendDigits(text, Fraction(), 7);
    if (kind == DateTimeKind::Utc) {
        text += 'Z';
    } else if (kind == DateTimeKind::Local) {
        // The offset this value was converted with, so that parsing gives the same moment.
        std::int64_t offset = (ticks - ToUniversalTime().ticks) / TicksPerMinute;
        text += offset < 0 ? '-' : '+';
        // The sign is already written, and AppendDigits needs a non-negative value: -210 minutes
        // becomes "-03:30".
        offset = offset < 0 ? -offset : offset;
        AppendDigits(text, offset / 60, 2);
        text += ':';
        AppendDigits(text, offset % 60, 2);
    }
    return text;
}

std::optional<DateTime> DateTime::ParseRoundTrip(std::string_view text) {
    constexpr std::size_t BaseLength = 27;
    // Fixing the length first keeps every index used below inside the text.
    if (text.size() != BaseLength && text.size() != BaseLength + 1 &&
        text.size() != BaseLength + 6) {
        return std::nullopt;
    }
    constexpr std::array<std::pair<std::size_t, char>, 6> separators{
        {{4, '-'}, {7, '-'}, {10, 'T'}, {13, ':'}, {16, ':'}, {19, '.'}}};
    for (const auto& [at, separator] : separators) {
        if (text[at] != separator) {
            return std::nullopt;
        }
    }
    auto year = ReadDigits(text, 0, 4);
    auto month = ReadDigits(text, 5, 2);
    auto day = ReadDigits(text, 8, 2);
    auto hour = ReadDigits(text, 11, 2);
    auto minute = ReadDigits(text, 14, 2);
    auto second = ReadDigits(text, 17, 2);
    auto fraction = ReadDigits(text, 20, 7);
    if (!year || !month || !day || !hour || !minute || !second || !fraction) {
        return std::nullopt;
    }
    std::optional<DateTime> wall =
        FromParts(static_cast<int>(*year), static_cast<int>(*month), static_cast<int>(*day),
                  static_cast<int>(*hour), static_cast<int>(*minute), static_cast<int>(*second),
                  *fraction, DateTimeKind::Unspecified);
    // Text without a suffix names no zone, so the wall time is returned unconverted as
    // Unspecified.
    if (!wall || text.size() == BaseLength) {
        return wall;
    }
    std::int64_t offset = 0;
    if (text.size() == BaseLength + 1) {
        if (text[BaseLength] != 'Z') {
            return std::nullopt;
        }
    } else {
        char sign = text[BaseLength];
        auto offsetHours = ReadDigits(text, BaseLength + 1, 2);
        auto offsetMinutes = ReadDigits(text, BaseLength + 4, 2);
        // Hours are limited through the total, so +14:00 passes and +14:01 does not.
        if ((sign != '+' && sign != '-') || text[BaseLength + 3] != ':' || !offsetHours ||
            !offsetMinutes || *offsetMinutes > 59 || *offsetHours * 60 + *offsetMinutes > 14 * 60) {
            return std::nullopt;
        }
        offset = (*offsetHours * TicksPerHour + *offsetMinutes * TicksPerMinute) *
                 (sign == '-' ? -1 : 1);
    }
    // Wall time is UTC plus the offset, so the offset is subtracted: 12:00+02:00 is 10:00 UTC. A
    // moment pushed out of range, such as the first midnight of year 1 at +02:00, is refused here,
    // not clamped.
    std::optional<DateTime> utc = FromTicks(wall->ticks - offset, DateTimeKind::Utc);
    if (!utc) {
        return std::nullopt;
    }
    // Both suffix forms come back as Local in the device's zone, even when the text ended in Z.
    return utc->ToLocalTime();
}
