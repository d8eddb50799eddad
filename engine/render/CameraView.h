#pragma once

#include <glm/mat4x4.hpp>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

// What the renderer needs of the camera for one frame.
struct CameraView {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    Vector3 position{0.0f};
    // The background fades from the bottom colour to the top colour.
    Color backgroundBottom = Color::Black();
    Color backgroundTop = Color::Black();
};

}  // namespace engine
