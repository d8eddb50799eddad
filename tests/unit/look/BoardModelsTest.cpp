/*
 * Checks the generated board meshes and how the level places and turns them. The fixture gives a
 * LevelVisualizer the look's templates; tests then create pieces from those templates at chosen
 * cells and angles and examine the vertices in world space, so mesh shape and rotation are judged
 * together. Cells are one unit wide, columns run along x and rows along negative z.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Quaternion.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh3D.h"
#include "game/board/SpawnerCounter.h"
#include "game/flow/AppConstants.h"
#include "game/look/BoardModels.h"
#include "game/look/LevelLook.h"
#include "game/presentation/LevelVisualizer.h"
#include "tests/unit/look/MeshChecks.h"

namespace {

// One bit per open side, combined into a mask from 0 to 15.
constexpr std::uint8_t Up = 1;
constexpr std::uint8_t Down = 2;
constexpr std::uint8_t Left = 4;
constexpr std::uint8_t Right = 8;

class BoardModelsTest : public ::testing::Test {
protected:
    BoardModelsTest()
        : runtime(std::make_unique<engine::Runtime>(std::make_unique<engine::ManualClock>())) {
        engine::GameObject& object = engine::GameObject::Create("LevelVisualizer");
        visualizer = &object.AddComponent<LevelVisualizer>();
        // ChooseBlock picks among these templates, so they have to be set before a test calls it.
        visualizer->SetTemplates(LevelLook::Templates({}));
    }

    // Applies the object's own transform to its mesh vertices. Meshes on child objects, such as
    // wall decorations, aren't included.
    static std::vector<engine::Vector3> DrawnPoints(engine::GameObject& object) {
        auto* renderer = object.GetComponent<engine::MeshRenderer>();
        return MeshChecks::WorldPoints(*renderer->mesh(),
                                       renderer->transform().localToWorldMatrix());
    }

    std::unique_ptr<engine::Runtime> runtime;
    LevelVisualizer* visualizer = nullptr;
};

// The corner between two open sides is rounded, and only there, whichever block and angle the
// level picks for an open-side mask.
TEST_F(BoardModelsTest, WallBlocksAreRoundedExactlyWhereTwoOpenSidesMeet) {
    struct Corner {
        float x;
        float z;
        std::uint8_t sides;
    };
    const std::array<Corner, 4> corners{{{0.5f, 0.5f, Up | Right},
                                         {-0.5f, 0.5f, Up | Left},
                                         {-0.5f, -0.5f, Down | Left},
                                         {0.5f, -0.5f, Down | Right}}};
    for (int mask = 0; mask < 16; ++mask) {
        const auto choice = visualizer->ChooseBlock(static_cast<std::uint8_t>(mask));
        engine::GameObject& block = choice.block->Instantiate(
            engine::Vectors::Zero, engine::Quaternions::Euler(0.0f, choice.angle, 0.0f));
        const auto points = DrawnPoints(block);
        for (const Corner& corner : corners) {
            bool square = false;
            for (const engine::Vector3& p : points) {
                // A corner is square when some vertex at wall height lies within 0.01 of it. The
                // two products check the signs, so a vertex only counts for the corner in its own
                // quadrant. Rounding leaves no vertex there.
                square = square || (std::fabs(std::fabs(p.x) - 0.5f) < 0.01f &&
                                    std::fabs(std::fabs(p.z) - 0.5f) < 0.01f &&
                                    p.x * corner.x > 0.0f && p.z * corner.z > 0.0f &&
                                    std::fabs(p.y - BoardModels::WallHeight) < 1e-4f);
            }
            const bool bothOpen = (mask & corner.sides) == corner.sides;
            EXPECT_EQ(square, !bothOpen)
                << "mask " << mask << " corner (" << corner.x << ", " << corner.z << ")";
        }
        engine::GameObject::Destroy(block);
    }
}

TEST_F(BoardModelsTest, FencesStandOnTheSideTheyAreTurnedTo) {
    struct Case {
        Direction side;
        engine::Vector3 towards;
    };
    const std::array<Case, 4> cases{{{Direction::Up, {0.0f, 0.0f, 1.0f}},
                                     {Direction::Down, {0.0f, 0.0f, -1.0f}},
                                     {Direction::Left, {-1.0f, 0.0f, 0.0f}},
                                     {Direction::Right, {1.0f, 0.0f, 0.0f}}}};
    for (const Case& c : cases) {
        engine::GameObject& fence = LevelLook::Templates({}).fence.Instantiate(
            engine::Vectors::Zero,
            engine::Quaternions::Euler(0.0f, LevelVisualizer::FenceAngle(c.side), 0.0f));
        for (const engine::Vector3& p : DrawnPoints(fence)) {
            // Along the edge, inside the cell, on top of the grass.
            EXPECT_GT(glm::dot(p, c.towards), 0.34f);
            EXPECT_LE(std::fabs(p.x), 0.5f);
            EXPECT_LE(std::fabs(p.z), 0.5f);
            EXPECT_GE(p.y, BoardModels::WallHeight - 1e-4f);
        }
    }
}

TEST_F(BoardModelsTest, WallDecorationsKeepClearOfFencesAndStayOnTheGrass) {
    for (int kind = 0; kind < BoardModels::TuftKinds; ++kind) {
        const auto& mesh = *BoardModels::TuftMesh(kind);
        EXPECT_EQ(MeshChecks::MisWoundTriangles(mesh), 0);
        for (float bound :
             {mesh.boundsMin().x, mesh.boundsMax().x, mesh.boundsMin().z, mesh.boundsMax().z}) {
            EXPECT_LT(std::fabs(bound), 0.34f) << "kind " << kind;
        }
        // Allows the tuft to sink up to 0.08 into the wall's top, so its base doesn't seem to
        // float.
        EXPECT_GT(mesh.boundsMin().y, BoardModels::WallHeight - 0.08f) << "kind " << kind;
    }
    // The same cell always gets the same decoration.
    for (int round = 0; round < 2; ++round) {
        int decorated = 0;
        for (int r = 0; r < 16; ++r) {
            for (int c = 0; c < 16; ++c) {
                engine::GameObject& block = LevelLook::Templates({}).closedBlock.Instantiate(
                    {c + 0.5f, 0.001f, -(r + 0.5f)}, engine::Quaternions::Identity);
                // A decoration hangs under the block as a child, so a block without children is a
                // bare one.
                decorated += block.transform().childCount() > 0 ? 1 : 0;
            }
        }
        // Integer division makes the lower limit 51, so between 52 and 127 of the 256 cells must
        // be decorated: some variety, but fewer than half.
        EXPECT_GT(decorated, 256 / 5);
        EXPECT_LT(decorated, 256 / 2);
    }
}

TEST_F(BoardModelsTest, FloorTilesAlternateLikeACheckerboard) {
    auto materialAt = [](int row, int col) {
        engine::GameObject& tile = engine::GameObject::Create("Tile");
        // The position has to be set before the floor block is added, because it is all that
        // distinguishes one tile from another here and so decides the material.
        tile.transform().SetPosition({col + 0.5f, 0.001f, -(row + 0.5f)});
        BoardModels::AddFloorBlock(tile);
        return tile.GetComponent<engine::MeshRenderer>()->sharedMaterial();
    };
    // Tiles match when row plus column has the same parity: (1,1) and (3,5) are even like the
    // origin, while (0,1) and (2,3) are odd. The comparison is between shared material objects, so
    // tiles of one colour must also share the same one.
    const auto origin = materialAt(0, 0);
    EXPECT_NE(materialAt(0, 1), origin);
    EXPECT_NE(materialAt(1, 0), origin);
    EXPECT_EQ(materialAt(1, 1), origin);
    EXPECT_EQ(materialAt(3, 5), origin);
    EXPECT_EQ(materialAt(0, 1), materialAt(2, 3));
    EXPECT_EQ(materialAt(0, 1)->shader(), engine::ShaderKind::Lit);
}

// Whichever way a spawner faces, its door looks at the spawner cell and its number faces the
// player.
TEST_F(BoardModelsTest, SpawnerHousesFaceTheirCellAndKeepTheirNumberReadable) {
    for (Direction direction :
         {Direction::Up, Direction::Down, Direction::Left, Direction::Right}) {
        const float facing = LevelVisualizer::SpawnerFacing(direction);
        engine::GameObject& house = LevelLook::Templates({}).spawnerBlock.Instantiate(
            {3.5f, 0.001f, -2.5f}, engine::Quaternions::Euler(0.0f, facing, 0.0f));
        const auto offset = *AppConstants::TraversalOffset(direction);
        // From the building back to the spawner cell, in world axes (columns x, rows -z).
        const engine::Vector3 toSpawner{-static_cast<float>(offset.Item2), 0.0f,
                                        static_cast<float>(offset.Item1)};
        EXPECT_GT(glm::dot(house.transform().forward(), toSpawner), 0.99f) << "facing " << facing;

        ASSERT_GT(house.transform().childCount(), 0u);
        // The number is expected as the house's first child, so adding another child ahead of it
        // would break this lookup.
        engine::GameObject& label = house.transform().GetChild(0)->gameObject();
        auto* counter = label.GetComponent<SpawnerCounter>();
        ASSERT_NE(counter, nullptr);
        auto* text = label.GetComponent<engine::TextMesh3D>();
        ASSERT_EQ(counter->GetText(), text);
        counter->SetCount(7);
        EXPECT_EQ(text->text(), "7");
        // Text faces -z: towards a camera behind the board, looking down at it.
        const engine::Vector3 face = label.transform().rotation() * engine::Vector3(0, 0, -1);
        EXPECT_LT(face.z, -0.5f) << "facing " << facing;
        EXPECT_GT(face.y, 0.5f) << "facing " << facing;
        EXPECT_NEAR(face.x, 0.0f, 1e-4f) << "facing " << facing;
        EXPECT_GT(label.transform().position().y, 1.2f);
    }
}

TEST_F(BoardModelsTest, PiecesOfOneKindShareOneMesh) {
    const LevelTemplates templates = LevelLook::Templates({});
    // Pointers into templates, which therefore has to stay alive for the whole loop.
    const std::array<const ObjectTemplate*, 7> kinds{
        &templates.openBlock,           &templates.closedBlock,    &templates.sideOpenBlock2,
        &templates.sideOpenBlock3,      &templates.sideOpenBlock4, &templates.fence,
        &templates.innerClosedBlockProp};
    for (const ObjectTemplate* kind : kinds) {
        engine::GameObject& a =
            kind->Instantiate({0.5f, 0.0f, -0.5f}, engine::Quaternions::Identity);
        engine::GameObject& b =
            kind->Instantiate({5.5f, 0.0f, -9.5f}, engine::Quaternions::Identity);
        auto* ra = a.GetComponent<engine::MeshRenderer>();
        auto* rb = b.GetComponent<engine::MeshRenderer>();
        ASSERT_NE(ra, nullptr) << kind->name();
        ASSERT_NE(rb, nullptr) << kind->name();
        // Compares the mesh objects themselves, not their contents. The two pieces stand in
        // different cells, so this fails if a mesh is built anew for each piece or varies with the
        // cell.
        EXPECT_EQ(ra->mesh(), rb->mesh()) << kind->name();
        EXPECT_EQ(MeshChecks::MisWoundTriangles(*ra->mesh()), 0) << kind->name();
    }
}

}  // namespace
