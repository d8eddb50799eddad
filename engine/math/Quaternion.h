#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/math/Vector.h"

namespace engine {

// Rotations; Euler angles are in degrees, applied z, then x, then y (yaw outermost).
using Quaternion = glm::quat;

namespace Quaternions {
inline const Quaternion Identity{1.0f, 0.0f, 0.0f, 0.0f};

Quaternion Euler(const Vector3& degrees);
Quaternion Euler(float x, float y, float z);
Vector3 ToEuler(const Quaternion& q);
Quaternion AngleAxis(float degrees, const Vector3& axis);
// A rotation whose forward (+z) looks along direction with the given up.
Quaternion LookRotation(const Vector3& direction, const Vector3& up = Vectors::Up);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
// Slerp without clamping t, so overshooting eases keep turning.
Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
float Angle(const Quaternion& a, const Quaternion& b);
}  // namespace Quaternions

}  // namespace engine
