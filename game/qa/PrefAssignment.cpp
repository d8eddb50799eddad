/*
 * Splits one command-line text into a key, a kind and a value, and stores the value under the type
 * the kind names. Each failure fills error and returns nothing, so a half-read assignment never
 * reaches the caller.
 */
#include "game/qa/PrefAssignment.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace {
// from_chars stops at the first character it cannot use, so stop must equal end: "12" passes,
// "12ab" does not. A number too large for T comes back as a problem.
template <typename T>
bool ReadWhole(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [stop, problem] = std::from_chars(text.data(), end, out);
    return problem == std::errc() && stop == end && !text.empty();
}
}  // namespace

std::optional<PrefAssignment> PrefAssignment::Parse(std::string_view text, std::string& error) {
    const std::size_t equals = text.find('=');
    // The colon is sought after the equals sign, so a key may hold colons and a text value may
    // hold both signs: "a:b=text:x=1:2" gives the key "a:b" and the value "x=1:2".
    const std::size_t colon = equals == std::string_view::npos ? equals : text.find(':', equals);
    if (equals == std::string_view::npos || colon == std::string_view::npos) {
        error = "expected KEY=int:V, KEY=float:V or KEY=text:V";
        return std::nullopt;
    }
    const std::string_view key = text.substr(0, equals);
    const std::string_view kind = text.substr(equals + 1, colon - equals - 1);
    const std::string_view value = text.substr(colon + 1);
    if (key.empty()) {
        error = "the key is empty";
        return std::nullopt;
    }
    PrefAssignment assignment;
    assignment.key = std::string(key);
    if (kind == "int") {
        std::int32_t number = 0;
        if (!ReadWhole(value, number)) {
            error = "'" + std::string(value) + "' is not a whole number within 32 bits";
            return std::nullopt;
        }
        assignment.value = number;
    } else if (kind == "float") {
        float number = 0.0f;
        // from_chars reads "inf" and "nan" as valid floats, hence the separate test for a finite
        // number.
        if (!ReadWhole(value, number) || !std::isfinite(number)) {
            error = "'" + std::string(value) + "' is not a finite number";
            return std::nullopt;
        }
        assignment.value = number;
    } else if (kind == "text") {
        assignment.value = std::string(value);
    } else {
        error = "the kind '" + std::string(kind) + "' is none of int, float and text";
        return std::nullopt;
    }
    return assignment;
}
