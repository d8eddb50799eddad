/*
 * Derives one box collider from the grid constants, so the floor follows a change of cell size,
 * column count or row count.
 */
#include "game/scenes/BoardFloor.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/flow/AppConstants.h"

engine::GameObject& BoardFloor::Build() {
    engine::GameObject& floor = engine::GameObject::Create("BoardFloor");
    floor.SetLayer(AppConstants::GroundLayer);
    const float cell = AppConstants::CellSize;
    const float width = cell * static_cast<float>(AppConstants::GridColumnCount);
    const float depth = cell * static_cast<float>(AppConstants::GridRowCount);
    const engine::Vector3 origin = AppConstants::GridOriginPosition;
    auto& box = floor.AddComponent<engine::BoxCollider>();
    // The centre lies half a cell below the origin and the box is one cell high, which puts its
    // top at origin.y. Rows extend towards negative z.
    box.SetCenter({origin.x + width * 0.5f, origin.y - cell * 0.5f, origin.z - depth * 0.5f});
    box.SetSize({width, cell, depth});
    return floor;
}
