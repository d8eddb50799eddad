#pragma once

#include "engine/math/Vector.h"
#include "engine/tween/ShakeRandomness.h"

namespace engine {

// The shape of a shake. Strength is per axis (units, or degrees for rotations); an axis of
// strength 0 never moves.
struct ShakeSettings {
    Vector3 strength{1.0f, 1.0f, 1.0f};
    float vibrato = 10.0f;     // swings per second
    float randomness = 90.0f;  // degrees, 0 to 180
    bool snapping = false;     // round the shaken value to whole numbers
    bool fadeOut = true;       // the swings shrink to nothing by the end
    ShakeRandomness randomnessMode = ShakeRandomness::Full;
};

}  // namespace engine
