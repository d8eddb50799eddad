#pragma once

#include <glm/mat4x4.hpp>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/render/ViewRay.h"

namespace engine {

// The perspective of a camera at a pose. Screen points are in pixels from the bottom left,
// viewport points in 0..1 from the bottom left; the z of either is the distance in front of the
// camera along its forward axis. The camera looks along its +z with +x to the right, as the
// scene is laid out; the view matrix turns that into GL's camera space (looking along -z).
struct CameraProjection {
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearPlane = 0.3f;
    float farPlane = 1000.0f;
    float pixelWidth = 540.0f;
    float pixelHeight = 960.0f;

    float aspect() const { return pixelHeight > 0.0f ? pixelWidth / pixelHeight : 1.0f; }
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    // Starts on the near plane.
    ViewRay ViewportPointToRay(const Vector2& viewport) const;
    ViewRay ScreenPointToRay(const Vector2& screen) const;

private:
    // Direction through a viewport point, scaled so its forward component is 1.
    Vector3 DirectionThrough(const Vector2& viewport) const;
};

}  // namespace engine
