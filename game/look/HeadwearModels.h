#pragma once

#include <memory>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "engine/render/Mesh.h"

// The hats a passenger may wear: a cap, a party cone, a top hat and a crown. Each sits on the
// head's crown, the point it is built around.
class HeadwearModels {
public:
    static constexpr int Count = 4;
    // Where the colour-blind print goes on the hats that hide the head, around the crown
    // point: the cap's dome (an upright ellipsoid), the flat tops of the top hat and the crown.
    static constexpr engine::Vector3 CapCentre{0.0f, -0.07f, 0.0f};
    static constexpr engine::Vector3 CapRadii{0.2f, 0.144f, 0.2f};
    static constexpr engine::Vector3 TopHatBase{0.0f, -0.05f, 0.0f};
    static constexpr float TopHatTilt = -8.0f;
    static constexpr float TopHatHeight = 0.26f;
    static constexpr engine::Vector3 CrownTop{0.0f, 0.05f, 0.0f};

    // Nothing for an index outside 0 … Count − 1.
    static std::string_view Name(int index);
    static std::shared_ptr<const engine::Mesh> Mesh(int index);
    // A hidden child of the head named after the hat, drawing it; null for a bad index.
    static engine::GameObject* Add(engine::Transform& head, engine::Vector3 crown, int index);
};
