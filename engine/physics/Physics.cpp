/*
 * Finds the nearest box a ray enters by testing the registered colliders one after another.
 * Raycast filters them by state and layer, Enter computes the entry distance and face normal, and
 * the best hit so far is kept. The list holds plain pointers, which stay valid because colliders
 * add and remove themselves.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"

namespace engine {

namespace {

// Where the ray enters an oriented box (slab test along the box's own axes).
bool Enter(const Ray& ray, const BoxCollider& box, float& distance, Vector3& normal) {
    const Quaternion rotation = box.WorldRotation();
    const Vector3 halfExtents = box.WorldHalfExtents();
    const Vector3 offset = box.WorldCenter() - ray.origin;
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    Vector3 enterNormal(0.0f);
    // Each axis narrows the stretch of the ray that lies inside the box; once enter passes exit,
    // the ray misses.
    for (int i = 0; i < 3; ++i) {
        Vector3 unit(0.0f);
        unit[i] = 1.0f;
        const Vector3 axis = rotation * unit;
        const float e = glm::dot(axis, offset);
        const float f = glm::dot(axis, ray.direction);
        const float h = halfExtents[i];
        // The ray runs parallel to these faces, so dividing is no use; it misses if its origin
        // lies outside them, as with e = 3 and h = 1.
        if (std::fabs(f) < 1e-9f) {
            if (-e - h > 0.0f || -e + h < 0.0f) {
                return false;
            }
            continue;
        }
        float near = (e - h) / f;
        float far = (e + h) / f;
        // The ray enters through the face whose outward normal points against it.
        Vector3 nearNormal = -axis;
        // Against the axis the far face comes first: e = -5, h = 1, f = -1 gives 6 and 4, swapped
        // to 4 and 6.
        if (f < 0.0f) {
            std::swap(near, far);
            nearNormal = axis;
        }
        if (near > enter) {
            enter = near;
            enterNormal = nearNormal;
        }
        exit = std::min(exit, far);
        if (enter > exit) {
            return false;
        }
    }
    // The entry lies behind the origin, so the ray starts inside the box or points away from it.
    if (enter < 0.0f) {
        return false;
    }
    distance = enter;
    normal = enterNormal;
    return true;
}

}  // namespace

Physics* Physics::Current() {
    return Runtime::Exists() ? Runtime::Current().services().Find<Physics>() : nullptr;
}

void Physics::Add(BoxCollider& collider) {
    Runtime::Current().services().Get<Physics>().colliders.push_back(&collider);
}

void Physics::Remove(BoxCollider& collider) {
    if (Physics* physics = Current()) {
        std::erase(physics->colliders, &collider);
    }
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::uint32_t layerMask) {
    if (glm::length(ray.direction) == 0.0f || std::isnan(maxDistance) || maxDistance < 0.0f) {
        return false;
    }
    const Physics* physics = Current();
    if (!physics) {
        return false;
    }
    bool found = false;
    float best = maxDistance;
    for (BoxCollider* collider : physics->colliders) {
        if (!collider->Counts() || !(layerMask & LayerBit(collider->gameObject().layer()))) {
            continue;
        }
        float distance = 0.0f;
        Vector3 normal(0.0f);
        // A hit at exactly maxDistance counts only while nothing is found; afterwards only a
        // strictly nearer one replaces it.
        if (Enter(ray, *collider, distance, normal) &&
            (distance < best || (!found && distance <= best))) {
            found = true;
            best = distance;
            hit.distance = distance;
            hit.point = ray.GetPoint(distance);
            hit.normal = normal;
            hit.collider = collider;
        }
    }
    return found;
}

}  // namespace engine
