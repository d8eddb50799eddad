/*
 * Checks a date-time value that counts ticks of 100 nanoseconds from the first day of year one and
 * carries a kind: Utc, Local or Unspecified. The tests build values from calendar parts, turn them
 * into the fixed-width round-trip text, parse that text back, move values between UTC and local
 * time, and add or subtract spans. Kind decides the text's suffix and the direction of a
 * conversion, while comparison and subtraction look at ticks alone. Expected local values hold
 * only under the zone given to the TimeZone object in the same test, so it has to be created
 * before the conversions run.
 */
#include "game/persistence/DateTime.h"

#include <gtest/gtest.h>

#include <ctime>

#include "tests/unit/persistence/TimeZone.h"

namespace {

// Central European time: +01:00, and +02:00 from the last Sunday of March to that of October.
constexpr const char* CentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

// Unwraps with value(), so only parts that form a real date belong here; refused parts are tested
// by calling FromParts directly.
DateTime At(int y, int mo, int d, int h, int mi, int s, std::int64_t fraction, DateTimeKind kind) {
    return DateTime::FromParts(y, mo, d, h, mi, s, fraction, kind).value();
}

TEST(DateTime, TicksCountFromTheFirstDayOfYearOne) {
    EXPECT_EQ(DateTime::MinValue().Ticks(), 0);
    EXPECT_EQ(At(1970, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc).Ticks(), DateTime::UnixEpochTicks);
    // A fraction of 9'999'999 is the last tick before year 10000, which makes MaxTicks an
    // inclusive limit.
    EXPECT_EQ(At(9999, 12, 31, 23, 59, 59, 9'999'999, DateTimeKind::Unspecified).Ticks(),
              DateTime::MaxTicks);
    // The fraction is counted in ticks, so 6 means 600 nanoseconds, not six tenths or six
    // milliseconds.
    DateTime leap = At(2024, 2, 29, 13, 4, 5, 6, DateTimeKind::Unspecified);
    EXPECT_EQ(leap.Year(), 2024);
    EXPECT_EQ(leap.Month(), 2);
    EXPECT_EQ(leap.Day(), 29);
    EXPECT_EQ(leap.Hour(), 13);
    EXPECT_EQ(leap.Minute(), 4);
    EXPECT_EQ(leap.Second(), 5);
    EXPECT_EQ(leap.Fraction(), 6);
    // One tick outside either end gives an empty result instead of being clamped, unlike the
    // arithmetic tested further down.
    EXPECT_FALSE(DateTime::FromTicks(-1, DateTimeKind::Utc).has_value());
    EXPECT_FALSE(DateTime::FromTicks(DateTime::MaxTicks + 1, DateTimeKind::Utc).has_value());
}

TEST(DateTime, FromPartsRefusesDatesThatDoNotExist) {
    struct Parts {
        int y, mo, d, h, mi, s;
        std::int64_t fraction;
    };
    // Each row breaks a single field, so a row that passes points at one missing range check. 1900
    // is divisible by 100 but not by 400 and so has no 29 February. Hour 24, second 60 and a
    // fraction of a full second are refused, not carried into the next unit.
    const Parts invalid[] = {
        {2023, 2, 29, 0, 0, 0, 0}, {1900, 2, 29, 0, 0, 0, 0},         {2024, 4, 31, 0, 0, 0, 0},
        {2024, 13, 1, 0, 0, 0, 0}, {2024, 0, 1, 0, 0, 0, 0},          {0, 1, 1, 0, 0, 0, 0},
        {10000, 1, 1, 0, 0, 0, 0}, {2024, 1, 1, 24, 0, 0, 0},         {2024, 1, 1, 0, 60, 0, 0},
        {2024, 1, 1, 0, 0, 60, 0}, {2024, 1, 1, 0, 0, 0, 10'000'000}, {2024, 1, 1, 0, 0, 0, -1},
    };
    for (const Parts& p : invalid) {
        EXPECT_FALSE(
            DateTime::FromParts(p.y, p.mo, p.d, p.h, p.mi, p.s, p.fraction, DateTimeKind::Utc))
            << p.y << '-' << p.mo << '-' << p.d << ' ' << p.h << ':' << p.mi << ':' << p.s;
    }
    // 2000 is divisible by 400, so the century exception that rules out 1900 does not apply.
    EXPECT_TRUE(DateTime::FromParts(2000, 2, 29, 0, 0, 0, 0, DateTimeKind::Utc));
}

TEST(DateTime, RoundTripFormOfEachKind) {
    // The two Local rows need this zone: their suffix is the offset in force on the date itself,
    // +02:00 in July and +01:00 in January. Utc values end in Z, and Unspecified ones have no
    // suffix.
    TimeZone zone(CentralEurope);
    struct Case {
        DateTime value;
        const char* form;
    };
    const Case cases[] = {
        {DateTime::MaxValue(), "9999-12-31T23:59:59.9999999"},
        {DateTime::MinValue(), "0001-01-01T00:00:00.0000000"},
        {At(2024, 2, 29, 13, 4, 5, 6, DateTimeKind::Unspecified), "2024-02-29T13:04:05.0000006"},
        {At(2024, 7, 1, 10, 0, 0, 1'234'567, DateTimeKind::Utc), "2024-07-01T10:00:00.1234567Z"},
        {At(2024, 7, 1, 12, 0, 0, 0, DateTimeKind::Local), "2024-07-01T12:00:00.0000000+02:00"},
        {At(2024, 1, 15, 8, 30, 0, 0, DateTimeKind::Local), "2024-01-15T08:30:00.0000000+01:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.ToRoundTripString(), c.form);
    }
    // 19 characters of date and time, the point and seven digits. The width is constant because
    // the fraction keeps its trailing zeros.
    EXPECT_EQ(DateTime::MaxValue().ToRoundTripString().size(), 27u);
}

TEST(DateTime, ParsingKeepsUnspecifiedValuesAndMovesZonedOnesToLocalTime) {
    TimeZone zone(CentralEurope);
    struct Case {
        const char* form;
        DateTime expected;
    };
    // A text with Z or an offset is taken to UTC and then to the zone: 10:00 at -05:30 is 15:30
    // UTC, which is 16:30 at +01:00. In the last row the added hour would pass the end of year
    // 9999, so the ticks stay at the maximum while the kind still becomes Local.
    const Case cases[] = {
        {"2024-02-29T13:04:05.0000006", At(2024, 2, 29, 13, 4, 5, 6, DateTimeKind::Unspecified)},
        {"9999-12-31T23:59:59.9999999", DateTime::MaxValue()},
        {"2024-07-01T10:00:00.1234567Z", At(2024, 7, 1, 12, 0, 0, 1'234'567, DateTimeKind::Local)},
        {"2024-01-15T10:00:00.0000000Z", At(2024, 1, 15, 11, 0, 0, 0, DateTimeKind::Local)},
        {"2024-01-15T10:00:00.0000000-05:30", At(2024, 1, 15, 16, 30, 0, 0, DateTimeKind::Local)},
        {"2024-07-01T12:00:00.0000000+02:00", At(2024, 7, 1, 12, 0, 0, 0, DateTimeKind::Local)},
        {"9999-12-31T23:59:59.9999999Z",
         DateTime::FromTicks(DateTime::MaxTicks, DateTimeKind::Local).value()},
    };
    for (const Case& c : cases) {
        std::optional<DateTime> parsed = DateTime::ParseRoundTrip(c.form);
        ASSERT_TRUE(parsed.has_value()) << c.form;
        EXPECT_EQ(parsed->Ticks(), c.expected.Ticks()) << c.form;
        EXPECT_EQ(parsed->Kind(), c.expected.Kind()) << c.form;
    }
}

TEST(DateTime, ParsingRefusesEverythingButTheExactForm) {
    // The rows cover length, separators, field ranges and the suffix. A sign in place of a digit,
    // as in +024, must fail even though common integer parsers take it. The last two rows are
    // valid until their offset is applied: midnight of the first day at +01:00 lies before year
    // one, and 23:00 of the last day at -01:00 is already year 10000 in UTC.
    const char* invalid[] = {
        "",
        "2024-02-29T13:04:05",
        "2024-02-29T13:04:05.000000",
        "2024-02-29T13:04:05.00000000",
        "2024-02-29 13:04:05.0000000",
        "2024/02/29T13:04:05.0000000",
        "2024-02-29T13-04-05.0000000",
        "2024-02-29T13:04:05,0000000",
        "2023-02-29T13:04:05.0000000",
        "2024-13-01T00:00:00.0000000",
        "0000-01-01T00:00:00.0000000",
        "2024-01-01T24:00:00.0000000",
        "2024-01-01T00:60:00.0000000",
        "2024-01-01T00:00:60.0000000",
        "+024-01-01T00:00:00.0000000",
        "2024-01-01T00:00:00.000000a",
        "2024-01-01T00:00:00.0000000z",
        "2024-01-01T00:00:00.0000000 ",
        "2024-01-01T00:00:00.0000000+15:00",
        "2024-01-01T00:00:00.0000000+05:60",
        "2024-01-01T00:00:00.0000000*05:00",
        "2024-01-01T00:00:00.0000000+05-00",
        "2024-01-01T00:00:00.0000000+0500",
        "0001-01-01T00:00:00.0000000+01:00",
        "9999-12-31T23:00:00.0000000-01:00",
    };
    // With a zone offset of zero, no refusal below can come from the step to local time.
    TimeZone zone("UTC0");
    for (const char* text : invalid) {
        EXPECT_FALSE(DateTime::ParseRoundTrip(text).has_value()) << '"' << text << '"';
    }
}

TEST(DateTime, LocalAndUniversalConversionsAcrossDaylightSaving) {
    TimeZone zone(CentralEurope);
    DateTime summerUtc = At(2024, 7, 1, 10, 0, 0, 0, DateTimeKind::Utc);
    DateTime summerLocal = summerUtc.ToLocalTime();
    EXPECT_EQ(summerLocal.Kind(), DateTimeKind::Local);
    EXPECT_EQ(summerLocal.Hour(), 12);
    EXPECT_EQ(summerLocal.ToUniversalTime().Ticks(), summerUtc.Ticks());
    DateTime winterLocal = At(2024, 1, 15, 8, 30, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(winterLocal.ToUniversalTime().Hour(), 7);
    // The text carries +01:00, so parsing goes through 07:30 UTC and has to arrive back at 08:30.
    EXPECT_EQ(DateTime::ParseRoundTrip(winterLocal.ToRoundTripString())->Ticks(),
              winterLocal.Ticks());
    // Moving the last tick forward by the zone's offset, or tick zero back by it, would leave the
    // range; both conversions hold at the limit.
    EXPECT_EQ(DateTime::MaxValue().ToLocalTime().Ticks(), DateTime::MaxTicks) << "stops at the end";
    EXPECT_EQ(DateTime::MinValue().ToUniversalTime().Ticks(), 0);
}

TEST(DateTime, ArithmeticStopsAtTheEndsAndIgnoresKinds) {
    DateTime start = At(2024, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(start.AddSeconds(90).Minute(), 1);
    EXPECT_EQ(start.AddSeconds(90).Second(), 30);
    // Half a second before midnight is 23:59:59.5 of the previous day, so the fraction is
    // positive.
    EXPECT_EQ(start.AddSeconds(-0.5).Fraction(), 5'000'000);
    // This many seconds cannot be held in a 64-bit tick count, and converting such a double to an
    // integer is undefined in C++, so the limit has to be applied before the conversion.
    EXPECT_EQ(start.AddSeconds(1e300).Ticks(), DateTime::MaxTicks);
    EXPECT_EQ(start.AddSeconds(-1e300).Ticks(), 0);
    EXPECT_EQ(DateTime::MaxValue().Add(DateTime::TickSpan(5)).Ticks(), DateTime::MaxTicks);
    // INT64_MIN has no positive counterpart; a range check that negated the span would overflow on
    // it.
    EXPECT_EQ(DateTime::MinValue().Add(DateTime::TickSpan(INT64_MIN)).Ticks(), 0);
    EXPECT_EQ(start.AddSeconds(60).Kind(), DateTimeKind::Utc);
    // Same ticks under another kind compare equal, although outside UTC they name different
    // instants. Convert both to one kind before comparing moments.
    DateTime sameTicksLocal = DateTime::FromTicks(start.Ticks(), DateTimeKind::Local).value();
    EXPECT_EQ(start, sameTicksLocal);
    EXPECT_LT(start, start.AddSeconds(1));
    EXPECT_EQ((start.AddSeconds(3) - start).count(), 3 * DateTime::TicksPerSecond);
}

TEST(DateTime, NowFollowsTheSystemClock) {
    DateTime utc = DateTime::UtcNow();
    EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
    std::int64_t seconds = (utc.Ticks() - DateTime::UnixEpochTicks) / DateTime::TicksPerSecond;
    EXPECT_NEAR(static_cast<double>(seconds), static_cast<double>(std::time(nullptr)), 5.0);
    // POSIX zone strings count westward, so -5:30 means five and a half hours ahead of UTC. The
    // zone has no daylight saving, which keeps the expected offset the same on every date.
    TimeZone zone("<+0530>-5:30");
    DateTime local = DateTime::Now();
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    // Subtraction ignores kinds, so the difference is the offset, 5 * 3600 + 30 * 60 = 19'800
    // seconds, plus the short time between the two clock reads.
    EXPECT_NEAR(static_cast<double>((local - utc).count()),
                static_cast<double>(DateTime::TicksPerSecond * 19'800),
                5.0 * DateTime::TicksPerSecond);
}

}  // namespace
