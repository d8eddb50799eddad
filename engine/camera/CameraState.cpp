/*
 * Mixes two camera states: position and field of view in a straight line, rotation along the arc
 * between them.
 */
#include "engine/camera/CameraState.h"

namespace engine {

CameraState CameraState::Lerp(const CameraState& from, const CameraState& to, float t) {
    return {Vectors::Lerp(from.position, to.position, t),
            Quaternions::Slerp(from.rotation, to.rotation, t),
            from.fieldOfView + (to.fieldOfView - from.fieldOfView) * t};
}

}  // namespace engine
