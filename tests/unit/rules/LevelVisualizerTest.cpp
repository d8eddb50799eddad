/*
 * Checks the scenery and figures that a level's text rows turn into: wall blocks, fences, spawner
 * buildings, people, corner markers and the centred environment. Small levels are loaded through
 * RulesWorld, and the blocks are then looked up by position, name and rotation. The block table
 * and the side angles are tested on their own first, and the scenery tests rely on the same
 * numbers. Loading must come before any lookup, since the blocks and people belong to the loaded
 * level.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/math/Quaternion.h"
#include "game/presentation/LevelVisualizer.h"
#include "tests/scenario/rules/RulesWorld.h"

namespace {

// Compares whole rotations instead of yaw numbers, so equal turns such as 270 and -90 degrees
// match, while a tilt about another axis fails.
bool Faces(const engine::Transform& t, float yaw) {
    return engine::Quaternions::Angle(t.rotation(), engine::Quaternions::Euler(0.0f, yaw, 0.0f)) <
           0.01f;
}

// Columns run along +x and rows along -z, with cells one unit wide: row 2, column 3 gives (3.5,
// 0.001, -2.5).
engine::Vector3 Centre(int row, int col) {
    return {static_cast<float>(col) + 0.5f, 0.001f, -(static_cast<float>(row) + 0.5f)};
}

// The block built on a cell, other than its floor.
engine::GameObject* BlockAt(const LevelVisualizer& visualizer, int row, int col,
                            const std::string& name = "") {
    // Floors share their cell's position with what stands there, so they are skipped by name, as
    // are empty entries. The first match wins; pass a name where a particular block is wanted. No
    // match gives nullptr, which callers must check before use.
    for (const auto& block : visualizer.GetBlocks()) {
        if (!block || block->name() == "OpenBlock") {
            continue;
        }
        bool here = glm::length(block->transform().position() - Centre(row, col)) < 0.01f;
        if (here && (name.empty() || block->name() == name)) {
            return block.get();
        }
    }
    return nullptr;
}

// Looks at direct children only and keeps their order, which the edge block test uses to tell its
// two fences apart.
std::vector<engine::Transform*> Children(engine::GameObject& block, const std::string& name) {
    std::vector<engine::Transform*> found;
    for (engine::Transform* child : block.transform().children()) {
        if (child->gameObject().name() == name) {
            found.push_back(child);
        }
    }
    return found;
}

TEST(LevelVisualizerBlocks, EveryOpenSideMaskHasItsBlock) {
    RulesWorld world({LevelText::Level({"R"}, {ColorName::PastelRed})});
    LevelVisualizer& visualizer = *world.rig.levelVisualizer;
    // mask -> (block, angle); bit 0 up, 1 down, 2 left, 3 right
    const std::tuple<int, const char*, float> table[] = {
        {0, "ClosedBlock", 0.0f},       {1, "ClosedBlock", 0.0f},
        {2, "ClosedBlock", 0.0f},       {3, "ClosedBlock", 0.0f},
        {4, "ClosedBlock", 0.0f},       {5, "SideOpenBlock2", 270.0f},
        {6, "SideOpenBlock2", 180.0f},  {7, "SideOpenBlock3", 270.0f},
        {8, "ClosedBlock", 0.0f},       {9, "SideOpenBlock2", 0.0f},
        {10, "SideOpenBlock2", 90.0f},  {11, "SideOpenBlock3", 90.0f},
        {12, "ClosedBlock", 0.0f},      {13, "SideOpenBlock3", 0.0f},
        {14, "SideOpenBlock3", 180.0f}, {15, "SideOpenBlock4", 0.0f},
    };
    // Two open sides that meet at a corner, or three or four open sides, get an open block turned
    // to fit: up and left is 1 + 4 = 5, SideOpenBlock2 at 270. No open side, a single one, or an
    // opposite pair such as 3 (up and down) or 12 (left and right) stays a ClosedBlock at angle 0.
    for (const auto& [mask, name, angle] : table) {
        auto choice = visualizer.ChooseBlock(static_cast<std::uint8_t>(mask));
        EXPECT_EQ(choice.block->name(), name) << "mask " << mask;
        EXPECT_FLOAT_EQ(choice.angle, angle) << "mask " << mask;
    }
}

TEST(LevelVisualizerBlocks, FencesAndBuildingsFaceTheirSide) {
    using D = Direction;
    // For the same side, a building is turned 90 degrees further than a fence, wrapping at 360:
    // Down has its fence at 270 and its building at 0.
    const std::tuple<D, float, float> table[] = {{D::Up, 90.0f, 180.0f},
                                                 {D::Down, 270.0f, 0.0f},
                                                 {D::Left, 0.0f, 90.0f},
                                                 {D::Right, 180.0f, 270.0f}};
    for (const auto& [side, fence, facing] : table) {
        EXPECT_FLOAT_EQ(LevelVisualizer::FenceAngle(side), fence);
        EXPECT_FLOAT_EQ(LevelVisualizer::SpawnerFacing(side), facing);
    }
}

// The spawner at (1,0) faces Down, so its building takes the cell (2,0).
class SceneryTest : public ::testing::Test {
protected:
    // Row 3 is the last row of the level; (1,1) is an island wall, (3,2) a wall on the border.
    SceneryTest()
        : world({LevelText::Level({"R...", "S#..", "..#.", "..#."}, {ColorName::PastelRed},
                                  {SpawnerNode(1, 0, Direction::Down, {ColorName::SkyBlue})})}) {
        world.Load(0);
    }

    LevelVisualizer& visualizer() { return *world.rig.levelVisualizer; }

    RulesWorld world;
};

TEST_F(SceneryTest, WallsAreShapedAfterTheirOpenSides) {
    // (3,2): floor above (2,2)? no, (2,2) is a wall: open left (3,1) and right (3,3) only.
    engine::GameObject* border = BlockAt(visualizer(), 3, 2);
    ASSERT_NE(border, nullptr);
    // Left and right open make mask 4 + 8 = 12, an opposite pair, so the block is closed but still
    // carries one fence for each open side.
    EXPECT_EQ(border->name(), "ClosedBlock");
    EXPECT_EQ(Children(*border, "Fence").size(), 2u);
    // (2,2): open up, left, right; wall below.
    engine::GameObject* three = BlockAt(visualizer(), 2, 2);
    ASSERT_NE(three, nullptr);
    // Up, left and right make mask 1 + 4 + 8 = 13, which the table maps to SideOpenBlock3 at angle
    // 0.
    EXPECT_EQ(three->name(), "SideOpenBlock3");
    EXPECT_TRUE(Faces(three->transform(), 0.0f));
    EXPECT_EQ(Children(*three, "Fence").size(), 3u);
}

TEST_F(SceneryTest, AnIslandWallGetsAPropAndNoFence) {
    // None of its four side neighbours is a wall; (2,2) touches it only diagonally, so nothing
    // ties it to the border.
    engine::GameObject* island = BlockAt(visualizer(), 1, 1);
    ASSERT_NE(island, nullptr);
    EXPECT_EQ(Children(*island, "Fence").size(), 0u);
    EXPECT_EQ(Children(*island, "InnerClosedBlockProp").size(), 1u);
}

TEST_F(SceneryTest, OutsideTheLevelEveryCellIsAWallAndTheRowBelowGetsFences) {
    // (4,1): below the last level row, floor above.
    engine::GameObject* below = BlockAt(visualizer(), 4, 1);
    ASSERT_NE(below, nullptr);
    auto fences = Children(*below, "Fence");
    ASSERT_EQ(fences.size(), 1u);
    // The fence stands towards the floor above, at the angle FenceAngle gives for Up.
    EXPECT_TRUE(Faces(*fences.front(), 90.0f));
    // (0,4): right of the level, floor left and the open side above row 0.
    engine::GameObject* side = BlockAt(visualizer(), 0, 4);
    ASSERT_NE(side, nullptr);
    // Up and left open make mask 1 + 4 = 5, hence SideOpenBlock2 turned to 270.
    EXPECT_EQ(side->name(), "SideOpenBlock2");
    EXPECT_TRUE(Faces(side->transform(), 270.0f));
}

TEST_F(SceneryTest, SpawnerBuildingStandsOnItsSideAndItsFigureWalksOut) {
    engine::GameObject* house = BlockAt(visualizer(), 2, 0, "SpawnerBlock");
    ASSERT_NE(house, nullptr);
    EXPECT_TRUE(Faces(house->transform(), 0.0f));
    EXPECT_EQ(world.Cell(2, 0).GetType(), NodeType::SpawnerVisual);
    Person* figure = world.PersonAt(1, 0);
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->GetColorName(), ColorName::SkyBlue);
    // The walk out of the building is already over once Load returns, so the figure stands on the
    // spawner's own cell.
    EXPECT_FALSE(figure->IsSpawning());
    EXPECT_NEAR(figure->transform().position().z, world.Cell(1, 0).WorldPosition().z, 1e-4f);
}

TEST_F(SceneryTest, FiguresStandOnColouredCellsOnly) {
    // One figure comes from the coloured cell (0,0), the other from the spawner at (1,0).
    EXPECT_EQ(visualizer().GetPeople().size(), 2u);
    Person* board = world.PersonAt(0, 0);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->transform().parent(), &visualizer().GetPersonParent()->transform());
    EXPECT_NEAR(glm::length(board->transform().position() - Centre(0, 0)), 0.0f, 1e-5f);
    EXPECT_EQ(world.PersonAt(0, 1), nullptr);
}

TEST_F(SceneryTest, EdgeBlockOfTheExitRowIsReplacedAndFenced) {
    const auto& edges = visualizer().GetInitialBlocks();
    // There are 16 edge blocks although this level has four rows; the index is the row.
    ASSERT_EQ(edges.size(), 16u);
    ASSERT_TRUE(edges[0]);
    EXPECT_EQ(edges[0]->name(), "SideOpenBlock2");
    auto fences = Children(*edges[0], "Fence");
    ASSERT_EQ(fences.size(), 2u);
    // 90 and 180 are the fence angles for Up and Right, so this block is open above and towards
    // the board.
    EXPECT_TRUE(Faces(*fences[0], 90.0f));
    EXPECT_TRUE(Faces(*fences[1], 180.0f));
    // Row 1 starts with the spawner, row 2 with its building, row 3 with an empty cell.
    EXPECT_EQ(Children(*edges[1], "Fence").size(), 1u);
    EXPECT_EQ(Children(*edges[2], "Fence").size(), 0u);
    EXPECT_EQ(Children(*edges[3], "Fence").size(), 0u);
}

TEST(LevelVisualizerCorners, PlayableAreaOfAThreeByFourLevel) {
    RulesWorld world({LevelText::Level({"R...", "....", "...."}, {ColorName::PastelRed})});
    world.Load(0);
    // Corners lie on the outer cell edges, not on cell centres: four columns reach x = 4 and three
    // rows reach z = -3. Their order is left then right, the top pair before the bottom pair.
    const engine::Vector3 expected[] = {
        {0.0f, 0.001f, 0.0f}, {4.0f, 0.001f, 0.0f}, {0.0f, 0.001f, -3.0f}, {4.0f, 0.001f, -3.0f}};
    const auto& corners = world.rig.levelVisualizer->GetPeopleCorners();
    for (std::size_t i = 0; i < 4; ++i) {
        ASSERT_TRUE(corners[i]);
        EXPECT_NEAR(glm::length(corners[i]->transform().position() - expected[i]), 0.0f, 1e-5f)
            << "corner " << i;
    }
}

TEST(LevelVisualizerSpawner, LeftFacingSpawnerBuildsToItsLeft) {
    RulesWorld world({LevelText::Level({"....", "....", "...S"}, {ColorName::PastelRed},
                                       {SpawnerNode(2, 3, Direction::Left, {ColorName::Yellow})})});
    // Loads through the level controller so that the figure can still be seen inside its building
    // at (2,2), before it walks to the spawner cell (2,3).
    world.rig.levelController->LoadLevel(0, SkinType::MatchBox);
    LevelVisualizer& visualizer = *world.rig.levelVisualizer;
    engine::GameObject* house = BlockAt(visualizer, 2, 2, "SpawnerBlock");
    ASSERT_NE(house, nullptr);
    EXPECT_TRUE(Faces(house->transform(), 90.0f));
    Person* figure = world.PersonAt(2, 3);
    ASSERT_NE(figure, nullptr);
    EXPECT_NEAR(figure->transform().position().x, world.Cell(2, 2).WorldPosition().x, 1e-4f);
    EXPECT_TRUE(figure->IsSpawning());
    world.Frames(35);
    EXPECT_NEAR(figure->transform().position().x, world.Cell(2, 3).WorldPosition().x, 1e-4f);
    EXPECT_FALSE(figure->IsSpawning());
}

TEST(LevelVisualizerEnvironment, SceneryFollowsTheCentreOfTheColumns) {
    RulesWorld world({LevelText::Level({"R.."}, {ColorName::PastelRed})});
    // Read before loading, because centring may move the line along x but must leave its z alone.
    float lineZ = world.line().transform().position().z;
    world.Load(0);
    // Three columns span x from 0 to 3, so the middle is 1.5.
    EXPECT_NEAR(world.rig.midPoint->transform().position().x, 1.5f, 1e-5f);
    EXPECT_NEAR(world.rig.environment->transform().position().x, 1.5f, 1e-5f);
    EXPECT_NEAR(world.line().transform().position().x, 1.5f, 1e-5f);
    EXPECT_NEAR(world.line().transform().position().z, lineZ, 1e-5f);
}

}  // namespace
