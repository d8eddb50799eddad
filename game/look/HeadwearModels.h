#pragma once

#include <memory>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"

// The hats a passenger may wear: a cap, a party cone, a top hat and a crown. Each sits on the
// head's crown, the point it is built around.
class HeadwearModels {
public:
    static constexpr int Count = 4;

    // Nothing for an index outside 0 … Count − 1.
    static std::string_view Name(int index);
    static std::shared_ptr<const engine::Mesh> Mesh(int index);
    // A hidden child of the head named after the hat, drawing it; null for a bad index.
    static engine::GameObject* Add(engine::Transform& head, engine::Vector3 crown, int index);
};
