// Floating-point from_chars and to_chars on the C library, for a C++ library that has only the
// integer ones (libc++ 13 of Debian's Emscripten; cmake/web-include/charconv). FromChars takes
// exactly the subject sequence the standard describes (no leading space or '+', no "0x", an
// exponent only where the format allows one); ToChars writes the shortest text that reads back
// the same, in the form std::to_chars picks. Kept apart from the std names so the desktop tests can
// hold it against its library.
#pragma once

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <type_traits>

namespace coaster_web {

inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

inline bool StartsWithNoCase(const char* first, const char* last, const char* word) {
    const std::size_t length = std::strlen(word);
    if (static_cast<std::size_t>(last - first) < length) {
        return false;
    }
    for (std::size_t i = 0; i < length; ++i) {
        char c = first[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != word[i]) {
            return false;
        }
    }
    return true;
}

// The end of the longest subject sequence at first, or first when there is none.
inline const char* SubjectEnd(const char* first, const char* last, std::chars_format format) {
    const char* p = first;
    if (p != last && *p == '-') {
        ++p;
    }
    if (StartsWithNoCase(p, last, "infinity")) {
        return p + 8;
    }
    if (StartsWithNoCase(p, last, "inf")) {
        return p + 3;
    }
    if (StartsWithNoCase(p, last, "nan")) {
        const char* q = p + 3;
        if (q != last && *q == '(') {
            const char* r = q + 1;
            while (r != last && (IsDigit(*r) || *r == '_' || (*r >= 'a' && *r <= 'z') ||
                                 (*r >= 'A' && *r <= 'Z'))) {
                ++r;
            }
            if (r != last && *r == ')') {
                return r + 1;
            }
        }
        return q;
    }
    const char* digits = p;
    while (p != last && IsDigit(*p)) {
        ++p;
    }
    bool any = p != digits;
    if (p != last && *p == '.') {
        const char* fraction = ++p;
        while (p != last && IsDigit(*p)) {
            ++p;
        }
        any = any || p != fraction;
    }
    if (!any) {
        return first;
    }
    const bool exponentAllowed =
        (static_cast<int>(format) & static_cast<int>(std::chars_format::scientific)) != 0;
    if (exponentAllowed && p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) {
            ++q;
        }
        if (q != last && IsDigit(*q)) {
            while (q != last && IsDigit(*q)) {
                ++q;
            }
            p = q;
        }
    }
    return p;
}

template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value,
                                 std::chars_format format) {
    const char* end = SubjectEnd(first, last, format);
    if (end == first) {
        return {first, std::errc::invalid_argument};
    }
    char text[512];
    const std::size_t length = static_cast<std::size_t>(end - first);
    if (length >= sizeof text) {
        return {first, std::errc::result_out_of_range};
    }
    std::memcpy(text, first, length);
    text[length] = '\0';
    errno = 0;
    char* stop = nullptr;
    const T parsed = std::is_same_v<T, float> ? static_cast<T>(std::strtof(text, &stop))
                                              : std::strtod(text, &stop);
    if (stop != text + length) {
        return {first, std::errc::invalid_argument};
    }
    if (errno == ERANGE) {
        return {end, std::errc::result_out_of_range};
    }
    value = parsed;
    return {end, std::errc()};
}

template <class T>
T ReadBack(const char* text) {
    if constexpr (std::is_same_v<T, float>) {
        return std::strtof(text, nullptr);
    } else {
        return std::strtod(text, nullptr);
    }
}

// The shortest "%.*e" or "%.*f" text of value (by its precision) that reads back as value.
template <class T>
int ShortestPrintf(char (&text)[400], T value, char conversion) {
    const char format[] = {'%', '.', '*', conversion, '\0'};
    const int maxPrecision = conversion == 'e' ? (std::is_same_v<T, float> ? 8 : 16) : 350;
    int length = 0;
    for (int precision = 0; precision <= maxPrecision; ++precision) {
        length = std::snprintf(text, sizeof text, format, precision, static_cast<double>(value));
        if (ReadBack<T>(text) == value) {
            break;
        }
    }
    return length;
}

// As std::to_chars without a format: the fixed or the scientific form of the shortest
// round-trip text, whichever is shorter (fixed on a tie), so 123456789.0f writes "123456792".
template <class T>
std::to_chars_result ToChars(char* first, char* last, T value) {
    char scientific[400];
    char fixed[400];
    const char* text = nullptr;
    int length = 0;
    if (value != value || value - value != value - value) {
        length = std::snprintf(fixed, sizeof fixed, "%g", static_cast<double>(value));
        text = fixed;
    } else {
        const int scientificLength = ShortestPrintf(scientific, value, 'e');
        const int fixedLength = ShortestPrintf(fixed, value, 'f');
        const bool useFixed = fixedLength <= scientificLength;
        text = useFixed ? fixed : scientific;
        length = useFixed ? fixedLength : scientificLength;
    }
    if (length < 0 || length > last - first) {
        return {last, std::errc::value_too_large};
    }
    std::memcpy(first, text, static_cast<std::size_t>(length));
    return {first + length, std::errc()};
}

}  // namespace coaster_web
