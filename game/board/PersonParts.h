#pragma once

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

class Animator;

// What a passenger figure is made of, handed to its Person when the figure is built.
struct PersonParts {
    engine::Ref<Animator> animator;
    std::shared_ptr<engine::Material> normalMaterial;
    std::shared_ptr<engine::Material> outlineMaterial;
    std::vector<engine::Ref<engine::MeshRenderer>> renderers;
    std::vector<engine::Ref<engine::GameObject>> headWear;
    engine::Ref<engine::GameObject> shadowGroup;
};
