#pragma once

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/tween/PunchSettings.h"
#include "engine/tween/RotateMode.h"
#include "engine/tween/ShakeSettings.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

// Tweens of a transform, linked to its object: they end, calling nothing, when it is destroyed.
// Move, Rotate and LookAt work in world space, their Local forms in the parent's; scale, shakes
// and punches work on the local values.
class TransformTween {
public:
    static TweenHandle Move(Transform& transform, const Vector3& to, float duration);
    static TweenHandle LocalMove(Transform& transform, const Vector3& to, float duration);
    static TweenHandle MoveX(Transform& transform, float to, float duration);
    static TweenHandle MoveY(Transform& transform, float to, float duration);
    static TweenHandle MoveZ(Transform& transform, float to, float duration);
    static TweenHandle LocalMoveX(Transform& transform, float to, float duration);
    static TweenHandle LocalMoveY(Transform& transform, float to, float duration);
    static TweenHandle LocalMoveZ(Transform& transform, float to, float duration);

    static TweenHandle Scale(Transform& transform, const Vector3& to, float duration);
    static TweenHandle Scale(Transform& transform, float to, float duration);
    // Additive: adds `change` to the scale, together with other additive scale tweens.
    static TweenHandle ScaleBy(Transform& transform, const Vector3& change, float duration);

    // To the rotation of these Euler angles (degrees).
    static TweenHandle Rotate(Transform& transform, const Vector3& euler, float duration,
                              RotateMode mode = RotateMode::Fast);
    static TweenHandle LocalRotate(Transform& transform, const Vector3& euler, float duration,
                                   RotateMode mode = RotateMode::Fast);
    static TweenHandle Rotate(Transform& transform, const Quaternion& to, float duration);
    static TweenHandle LocalRotate(Transform& transform, const Quaternion& to, float duration);
    // Turns to face a world point as seen when the tween starts; yawOnly turns about the
    // vertical axis alone.
    static TweenHandle LookAt(Transform& transform, const Vector3& worldPoint, float duration,
                              bool yawOnly = false);

    // A duration that is not above 0 makes no tween (inactive handle).
    static TweenHandle PunchPosition(Transform& transform, float duration,
                                     const PunchSettings& settings);
    static TweenHandle PunchRotation(Transform& transform, float duration,
                                     const PunchSettings& settings);
    static TweenHandle PunchScale(Transform& transform, float duration,
                                  const PunchSettings& settings);
    static TweenHandle ShakePosition(Transform& transform, float duration,
                                     const ShakeSettings& settings);
    static TweenHandle ShakeRotation(Transform& transform, float duration,
                                     const ShakeSettings& settings);
    static TweenHandle ShakeScale(Transform& transform, float duration,
                                  const ShakeSettings& settings);
};

}  // namespace engine
