#pragma once

#include <glm/geometric.hpp>

#include "engine/math/Vector.h"

namespace engine {

// A half line; the direction is normalised (a zero direction stays zero and hits nothing).
struct Ray {
    Ray(const Vector3& origin, const Vector3& direction)
        : origin(origin),
          direction(glm::length(direction) > 0.0f ? glm::normalize(direction) : Vector3(0.0f)) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }

    Vector3 origin;
    Vector3 direction;
};

}  // namespace engine
