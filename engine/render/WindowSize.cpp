/*
 * Parses a "WxH" string into a window size, refusing it whole if either side is bad.
 */
#include "engine/render/WindowSize.h"

#include <charconv>

namespace engine {

namespace {
std::optional<int> ParseSide(std::string_view text) {
    // The empty test comes first because front() needs a character.
    if (text.empty() || text.front() < '0' || text.front() > '9') {
        return std::nullopt;
    }
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Overflow sets the error, while trailing text leaves end short: "540x960x2" fails because its
    // second side, "960x2", stops at the x.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    if (value < 1 || value > WindowSize::MaxSide) {
        return std::nullopt;
    }
    return value;
}
}  // namespace

std::optional<WindowSize> WindowSize::Parse(std::string_view text) {
    std::size_t cross = text.find_first_of("xX");
    if (cross == std::string_view::npos) {
        return std::nullopt;
    }
    auto width = ParseSide(text.substr(0, cross));
    auto height = ParseSide(text.substr(cross + 1));
    if (!width || !height) {
        return std::nullopt;
    }
    return WindowSize{*width, *height};
}

}  // namespace engine
