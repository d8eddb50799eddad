#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class BoxCollider;

// Ray casts against the box colliders of the loaded objects. The list of colliders is a service
// of the current runtime, so it goes with it.
class Physics {
public:
    static constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;
    static constexpr std::uint32_t LayerBit(int layer) { return 1u << layer; }

    // The nearest collider the ray enters within maxDistance whose layer is in layerMask. A ray
    // that starts inside a box does not hit that box. Ties go to the collider added first.
    static bool Raycast(const Ray& ray, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        std::uint32_t layerMask = AllLayers);

private:
    friend class BoxCollider;
    static void Add(BoxCollider& collider);
    static void Remove(BoxCollider& collider);
    // The current runtime's list, or null when there is none yet.
    static Physics* Current();

    std::vector<BoxCollider*> colliders;
};

}  // namespace engine
