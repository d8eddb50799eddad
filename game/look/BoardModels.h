#pragma once

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/TextMesh3D.h"
#include "game/look/WallShape.h"

// The pieces of the board, put on objects the level has already placed: paved floor tiles,
// grass planters for walls, picket fences along their edges, bushes on inner islands and the
// little house a spawner's passengers come out of. Every piece centres on its cell and stands
// on y = 0; meshes are built once and shared, so a whole board draws in a handful of batches.
class BoardModels {
public:
    // Height of the grass on top of a wall block, where fences and props stand.
    static constexpr float WallHeight = 0.36f;
    // Where the number label of a spawner house floats, above its roof.
    static constexpr float LabelHeight = 1.56f;
    // The label leans back so it faces a camera looking down at the board.
    static constexpr float LabelTilt = 50.0f;
    static constexpr int TuftKinds = 3;

    // The tile shade alternates like a checkerboard, read from where the block stands.
    static void AddFloorBlock(engine::GameObject& block);
    // About one wall in three also grows a little decoration ("Tuft"), picked from where the
    // block stands so a level always looks the same.
    static void AddWallBlock(engine::GameObject& block, WallShape shape);
    // Along the block's left (-x) edge; the level turns it to the side it belongs on.
    static void AddFence(engine::GameObject& fence);
    static void AddInnerProp(engine::GameObject& prop);
    // The house faces +z, where its door is. Its first child is the number label ("Label"),
    // which carries the text it returns; the label's own children draw the sign behind it.
    static engine::TextMesh3D& AddSpawnerBuilding(engine::GameObject& building);

    static const std::shared_ptr<const engine::Mesh>& FloorMesh();
    static const std::shared_ptr<const engine::Mesh>& WallMesh(WallShape shape);
    static const std::shared_ptr<const engine::Mesh>& TuftMesh(int kind);
    static const std::shared_ptr<const engine::Mesh>& FenceMesh();
    static const std::shared_ptr<const engine::Mesh>& PropMesh();
    static const std::shared_ptr<const engine::Mesh>& HouseMesh();
    static const std::shared_ptr<const engine::Mesh>& SignMesh();
};
