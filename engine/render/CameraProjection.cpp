/*
 * Converts between world, viewport and screen points. World to viewport goes through the matrices;
 * the way back uses the field of view's tangent and needs no matrix inverse. Both directions
 * measure z along the forward axis, so a converted point can be turned back.
 */
#include "engine/render/CameraProjection.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

// Applied right to left: move the camera to the origin, undo its rotation, then mirror z. A point
// 5 ahead of an unrotated camera at the origin ends at z = -5. The conjugate is the inverse only
// for a unit quaternion.
glm::mat4 CameraProjection::ViewMatrix() const {
    const glm::mat4 flipForward = glm::scale(glm::mat4(1.0f), Vector3(1.0f, 1.0f, -1.0f));
    return flipForward * glm::mat4_cast(glm::conjugate(rotation)) *
           glm::translate(glm::mat4(1.0f), -position);
}

glm::mat4 CameraProjection::ProjectionMatrix() const {
    return glm::perspective(glm::radians(fieldOfView), aspect(), nearPlane, farPlane);
}

Vector3 CameraProjection::WorldToViewportPoint(const Vector3& world) const {
    const Vector4 clip = ProjectionMatrix() * ViewMatrix() * Vector4(world, 1.0f);
    const float depth = glm::dot(world - position, rotation * Vectors::Forward);
    // A point level with the camera has w near 0 and no projection, so the centre stands in.
    // Points behind it come out mirrored with a negative z, which callers need to check.
    if (std::fabs(clip.w) < 1e-12f) {
        return {0.5f, 0.5f, depth};
    }
    return {clip.x / clip.w * 0.5f + 0.5f, clip.y / clip.w * 0.5f + 0.5f, depth};
}

Vector3 CameraProjection::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 v = WorldToViewportPoint(world);
    return {v.x * pixelWidth, v.y * pixelHeight, v.z};
}

// With 90 degrees and aspect 0.5, the top right corner (1, 1) gives (0.5, 1, 1) before rotation.
// Leaving it unnormalised lets callers multiply by a depth.
Vector3 CameraProjection::DirectionThrough(const Vector2& viewport) const {
    const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f);
    const float x = (viewport.x * 2.0f - 1.0f) * halfHeight * aspect();
    const float y = (viewport.y * 2.0f - 1.0f) * halfHeight;
    return rotation * Vector3(x, y, 1.0f);
}

Vector3 CameraProjection::ViewportToWorldPoint(const Vector3& viewport) const {
    return position + DirectionThrough({viewport.x, viewport.y}) * viewport.z;
}

Vector3 CameraProjection::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(
        {screen.x / std::max(pixelWidth, 1.0f), screen.y / std::max(pixelHeight, 1.0f), screen.z});
}

ViewRay CameraProjection::ViewportPointToRay(const Vector2& viewport) const {
    const Vector3 through = DirectionThrough(viewport);
    // The origin needs the unscaled vector to land on the near plane; only the returned direction
    // has unit length.
    return {position + through * nearPlane, glm::normalize(through)};
}

ViewRay CameraProjection::ScreenPointToRay(const Vector2& screen) const {
    return ViewportPointToRay(
        {screen.x / std::max(pixelWidth, 1.0f), screen.y / std::max(pixelHeight, 1.0f)});
}

}  // namespace engine
