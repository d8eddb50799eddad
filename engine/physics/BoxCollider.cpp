/*
 * Keeps each collider in the Physics list from construction to destruction, and derives its world
 * box from the transform on every call, so a moved object needs no update here.
 */
#include "engine/physics/BoxCollider.h"

#include <glm/common.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"

namespace engine {

BoxCollider::BoxCollider() {
    Physics::Add(*this);
}

BoxCollider::~BoxCollider() {
    Physics::Remove(*this);
}

bool BoxCollider::Counts() const {
    return isEnabled && !IsDestroyed() && gameObject().activeInHierarchy();
}

Vector3 BoxCollider::WorldCenter() const {
    return transform().TransformPoint(localCenter);
}

Quaternion BoxCollider::WorldRotation() const {
    return transform().rotation();
}

Vector3 BoxCollider::WorldHalfExtents() const {
    // A mirrored scale must not give negative extents: size 2 at scale -3 yields 3.
    return glm::abs(localSize * transform().lossyScale()) * 0.5f;
}

}  // namespace engine
