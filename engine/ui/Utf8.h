#pragma once

#include <string>
#include <string_view>

namespace engine {

// Decodes UTF-8 text; bytes that do not form a valid character become U+FFFD each.
class Utf8 {
public:
    static constexpr char32_t Replacement = 0xFFFD;
    static std::u32string Decode(std::string_view text);
};

}  // namespace engine
