#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <string_view>

#include "engine/math/Color.h"

namespace engine {

// A 3D text for one frame: the string, centred on its place, one line lineHeight world units
// tall. The id and version tell the renderer when the rasterised copy is out of date.
struct TextItem {
    std::uint64_t id = 0;
    std::uint64_t version = 0;
    std::string_view text;
    Color color = Color::White();
    float diffuse = 0.0f;
    float lineHeight = 1.0f;
    glm::mat4 world{1.0f};
};

}  // namespace engine
