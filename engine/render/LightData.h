#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

// A directional light for one frame; direction is where the light travels.
struct LightData {
    Vector3 direction{0.0f, -1.0f, 0.0f};
    Color color = Color::White();
    float intensity = 1.0f;
};

}  // namespace engine
