#pragma once

#include <optional>
#include <string_view>

namespace engine {

// A window size in points, as given on the command line ("540x960").
struct WindowSize {
    int width = 540;
    int height = 960;

    static constexpr int MaxSide = 16384;
    // Accepts "WxH" with both sides in 1..MaxSide; anything else gives nothing.
    static std::optional<WindowSize> Parse(std::string_view text);

    friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

}  // namespace engine
