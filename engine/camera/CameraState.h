#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

// Where a camera is, where it looks, and how wide.
struct CameraState {
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f;

    static CameraState Lerp(const CameraState& from, const CameraState& to, float t);
};

}  // namespace engine
