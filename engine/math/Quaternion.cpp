/*
 * Builds rotations from angles, axes and directions, takes them apart into angles again, and
 * blends or compares them. Euler and ToEuler rely on the same rotation order, so a change to one
 * must be made in the other. Slerp only clamps t and leaves the work to SlerpUnclamped.
 */
#include "engine/math/Quaternion.h"

#include <cmath>

namespace engine::Quaternions {

Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

Quaternion Euler(float x, float y, float z) {
    Quaternion qx = glm::angleAxis(glm::radians(x), Vector3(1, 0, 0));
    Quaternion qy = glm::angleAxis(glm::radians(y), Vector3(0, 1, 0));
    Quaternion qz = glm::angleAxis(glm::radians(z), Vector3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

Vector3 ToEuler(const Quaternion& q) {
    // Inverse of Euler(): R = Ry * Rx * Rz.
    glm::mat3 m = glm::mat3_cast(q);
    // glm indexes the column first, so this is row 1 of column 2, which holds -sin(x).
    float sx = -m[2][1];
    // Rounding can push the value just past 1, where asin would give NaN.
    sx = std::fmax(-1.0f, std::fmin(1.0f, sx));
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With x near 90 or -90, y and z turn about the same axis, so z is set to 0 and y carries
        // the whole turn.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    // Brings negative angles up by a full turn: -90 becomes 270.
    auto wrap = [](float degrees) {
        float d = std::fmod(degrees, 360.0f);
        return d < 0.0f ? d + 360.0f : d;
    };
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

Quaternion LookRotation(const Vector3& direction, const Vector3& up) {
    if (glm::length(direction) < 1e-6f) {
        return Identity;
    }
    Vector3 forward = glm::normalize(direction);
    Vector3 right = glm::cross(up, forward);
    if (glm::length(right) < 1e-6f) {
        // Looking straight along up: any perpendicular will do.
        Vector3 other = std::fabs(forward.x) < 0.9f ? Vectors::Right : Vectors::Forward;
        right = glm::cross(other, forward);
    }
    right = glm::normalize(right);
    Vector3 trueUp = glm::cross(forward, right);
    glm::mat3 basis(right, trueUp, forward);
    return glm::normalize(glm::quat_cast(basis));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, std::fmax(0.0f, std::fmin(1.0f, t)));
}

Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    // q and -q are the same rotation; flipping b takes the shorter way round.
    Quaternion end = glm::dot(a, b) < 0.0f ? -b : b;
    float cosTheta = glm::dot(a, end);
    // Nearly equal rotations are blended linearly, as sinTheta would be close to 0 in the division
    // below.
    if (cosTheta > 0.9995f) {
        return glm::normalize(a + (end - a) * t);
    }
    float theta = std::acos(cosTheta);
    float sinTheta = std::sin(theta);
    return glm::normalize((a * std::sin((1.0f - t) * theta) + end * std::sin(t * theta)) /
                          sinTheta);
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // The absolute value counts q and -q as equal, so the result lies between 0 and 180.
    float d = std::fmin(std::fabs(glm::dot(a, b)), 1.0f);
    return glm::degrees(2.0f * std::acos(d));
}

}  // namespace engine::Quaternions
