/*
 * Carries what Physics::Raycast found; a miss leaves it as it was.
 */
#pragma once

#include "engine/math/Vector.h"

namespace engine {

class BoxCollider;

struct RaycastHit {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;
    BoxCollider* collider = nullptr;
};

}  // namespace engine
