#pragma once

#include <glm/mat4x4.hpp>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

// Per-instance values of an instanced draw, laid out as the shaders' instance attributes.
struct InstanceData {
    glm::mat4 world{1.0f};
    Color color = Color::White();
    // x: "_Diffuse" for surfaces, the width in points for outlines.
    Vector4 params{0.0f};
};

}  // namespace engine
