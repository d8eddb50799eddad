#pragma once

#include "engine/math/Vector.h"

namespace engine {

// The shape of a punch: a push by `punch` that swings back and settles on the start value.
struct PunchSettings {
    Vector3 punch{1.0f, 1.0f, 1.0f};
    float vibrato = 10.0f;    // swings per second
    float elasticity = 1.0f;  // 0: never swings past the start value; 1: swings back as far
    bool snapping = false;    // round the punched value to whole numbers
};

}  // namespace engine
