/*
 * Turns a float into a short text in two steps: FormatNumber picks the unit and divides, then
 * RoundToDecimals rounds the quotient on its decimal digits.
 */
#include "game/ui/NumberFormatter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// A float's value is first taken to seven significant digits, the precision a float carries,
// so 1.05f (stored as 1.04999995...) rounds to 1.1 as a player reading "1.05" would expect.
constexpr int SignificantDigits = 7;

// Needs a finite value, since it looks for the exponent in the printed text. 1.25 with one decimal
// gives the digits 1250000 and exponent 0; two digits are kept and the third is a 5, so 12 becomes
// 13 and the text 1.3.
std::string RoundToDecimals(float value, int decimals) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*e", SignificantDigits - 1,
                  static_cast<double>(std::fabs(value)));
    std::string digits;
    for (const char* c = buffer; *c != 'e'; ++c) {
        if (*c >= '0' && *c <= '9') {
            digits += *c;
        }
    }
    const int exponent = std::atoi(std::strchr(buffer, 'e') + 1);
    // The digits kept are those down to 10^-decimals; the first one dropped decides the rounding.
    int integerDigits = exponent + 1;
    // Values below 1 get leading zeros, so that there is an integer digit: 0.04 becomes 004000000.
    if (integerDigits < 1) {
        digits.insert(0, static_cast<std::size_t>(1 - integerDigits), '0');
        integerDigits = 1;
    }
    const std::size_t keep = static_cast<std::size_t>(integerDigits + decimals);
    // Large values need more digits than were printed: 100000000 with one decimal keeps ten, so
    // zeros fill the rest.
    digits.resize(std::max(digits.size(), keep + 1), '0');
    const bool roundUp = digits[keep] >= '5';
    digits.resize(keep);
    if (roundUp) {
        std::size_t i = keep;
        while (i > 0 && digits[i - 1] == '9') {
            digits[--i] = '0';
        }
        // The kept digits were all nines: 9.96 turns 99 into 00 and then 100, with two integer
        // digits, giving 10.0.
        if (i == 0) {
            digits.insert(0, 1, '1');
            ++integerDigits;
        } else {
            ++digits[i - 1];
        }
    }
    std::string text = digits.substr(0, static_cast<std::size_t>(integerDigits));
    text.erase(0, std::min(text.find_first_not_of('0'), text.size() - 1));
    if (decimals > 0) {
        text += '.';
        text += digits.substr(static_cast<std::size_t>(integerDigits));
    }
    // Checked after rounding, so -0.3 without decimals gives 0 and not -0.
    const bool isZero = text.find_first_not_of("0.") == std::string::npos;
    return (value < 0.0f && !isZero ? "-" : "") + text;
}

}  // namespace

std::string NumberFormatter::FormatNumber(float value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0.0f ? "\u221e" : "-\u221e";
    }
    struct Scale {
        float divisor;
        const char* suffix;
    };
    static constexpr Scale scales[] = {{1e12f, "T"}, {1e9f, "B"}, {1e6f, "M"}, {1e3f, "k"}};
    const float magnitude = std::fabs(value);
    // Largest first, so the first match is the biggest unit that fits.
    for (const Scale& scale : scales) {
        if (magnitude >= scale.divisor) {
            return RoundToDecimals(value / scale.divisor, 1) + scale.suffix;
        }
    }
    return RoundToDecimals(value, 0);
}
