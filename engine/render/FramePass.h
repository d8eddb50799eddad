#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace engine {

// The parts of a frame, each of which can be switched off to see what it costs to draw.
enum class FramePass {
    Background,  // the fading sky behind the scene
    Opaque,      // solid surfaces
    Outlines,    // inverted hulls around outlined surfaces
    Shadows,     // soft ground spots
    Blended,     // other see-through surfaces and the scene's texts
    Interface,   // the overlay passes
};

struct FramePassNames {
    static constexpr std::array<std::string_view, 6> Names = {"background", "opaque",  "outlines",
                                                              "shadows",    "blended", "interface"};

    static std::optional<FramePass> Parse(std::string_view name) {
        for (std::size_t i = 0; i < Names.size(); ++i) {
            if (Names[i] == name) {
                return static_cast<FramePass>(i);
            }
        }
        return std::nullopt;
    }
};

}  // namespace engine
