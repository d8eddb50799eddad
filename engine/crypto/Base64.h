#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Base64 with the standard alphabet, "=" padding and no line breaks.
class Base64 {
public:
    static std::string Encode(std::span<const std::uint8_t> bytes);
    // Strict: only the canonical encoding of some bytes is accepted (length a multiple of
    // four, no whitespace, padding only at the end, unused bits zero). Nothing otherwise.
    static std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);
};

}  // namespace engine
