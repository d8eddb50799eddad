#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

// One corner of a quad as the interface shader reads it.
struct UIVertex {
    Vector2 position{0.0f};  // screen pixels, lower-left origin
    Vector2 uv{0.0f};
    Color color;
    Vector2 local{0.0f};  // position inside the rectangle relative to its centre, local units
    Vector4 shape{0.0f};  // half width, half height, corner radius, 1 for alpha-only textures
    Vector4 fill{0.0f};   // fill kind (0 none, 1 horizontal, 2 radial), amount, origin, clockwise
};

}  // namespace engine
