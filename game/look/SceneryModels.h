#pragma once

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"

// The park around the board, built around the origin of the object it goes under: the level's
// centre line at the exit row, where the level moves that object. A lawn all around; a paved
// plaza in front of the board (+z) for the waiting line and the station; trees and flower beds
// along the plaza; a roller coaster with a loop behind the station; hills and clouds far off.
// Nothing stands at z < 0, where boards of any width lie.
class SceneryModels {
public:
    static constexpr float PlazaWidth = 21.0f;
    static constexpr float PlazaDepth = 9.5f;

    static void Build(engine::GameObject& root);

    static const std::shared_ptr<const engine::Mesh>& GroundMesh();
    static const std::shared_ptr<const engine::Mesh>& BackdropMesh();
    static const std::shared_ptr<const engine::Mesh>& RoundTreeMesh();
    static const std::shared_ptr<const engine::Mesh>& PineTreeMesh();
    static const std::shared_ptr<const engine::Mesh>& FlowerBedMesh();
};
