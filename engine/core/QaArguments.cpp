/*
 * Converts whole words to numbers, writing to out only on success so that a refused word leaves
 * the caller's value untouched.
 */
#include "engine/core/QaArguments.h"

#include <charconv>
#include <cmath>

namespace engine {

bool QaArguments::ParseInteger(const std::string& word, std::int64_t min, std::int64_t max,
                               std::int64_t& out) {
    std::int64_t value = 0;
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    // Parsing "12x" yields 12 but stops at the x, so ptr differs from end and the word is refused.
    if (word.empty() || ec != std::errc() || ptr != end || value < min || value > max) {
        return false;
    }
    out = value;
    return true;
}

bool QaArguments::ParseSeconds(const std::string& word, double& out) {
    double value = 0.0;
    const char* end = word.data() + word.size();
    // The fixed format takes no exponent: "1e3" stops at the e and is refused.
    auto [ptr, ec] = std::from_chars(word.data(), end, value, std::chars_format::fixed);
    if (word.empty() || ec != std::errc() || ptr != end || !std::isfinite(value) || value < 0.0) {
        return false;
    }
    out = value;
    return true;
}

}  // namespace engine
