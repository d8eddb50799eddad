/*
 * Tests commands aimed at a cell in two delicate moments: while the scene of a newly shown level
 * is not built yet, and on the building cell that belongs to a spawner. Commands enter through
 * ExecuteAt or a simulated mouse press, Settle lets the editor catch up, and the checks then
 * compare the level record and the tool's grid.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/authoring/EditorKeymap.h"
#include "game/authoring/LevelQuery.h"
#include "tests/unit/authoring/EditorWorld.h"

namespace {

LevelConfig WithSpawner() {
    return LevelText::Level(
        {"R.#S", "...#", "RR.."}, {ColorName::PastelRed},
        {SpawnerNode(0, 3, Direction::Down, {ColorName::Yellow, ColorName::Orange})});
}

// The same shape, but (0, 2) is floor here where the other level has a wall.
LevelConfig OpenAtTwo() {
    return LevelText::Level(
        {"R..S", "...#", "RR.."}, {ColorName::PastelRed},
        {SpawnerNode(0, 3, Direction::Down, {ColorName::Yellow, ColorName::Orange})});
}

// Both optionals are dereferenced unchecked, so the chord must parse and be bound.
EditorAction KeyAction(const char* chord) {
    return *EditorKeymap().Find(*EditorKeymap::ParseChord(chord));
}

TEST(EditorBoardCommands, AKeyGivenBeforeTheBoardIsBuiltActsOnTheBoardOfTheLevelShown) {
    EditorWorld world({WithSpawner(), OpenAtTwo()});
    // Level 2's scene is only built at the end of the frame; Space must not act on level 1's.
    ASSERT_TRUE(world.editor->ShowLevel(2));
    // The cell tells which board was hit: Space turns the floor at (0, 2) of level 2 into a
    // spawner, but would only open the wall there on level 1.
    world.editor->ExecuteAt(KeyAction("space"), 0, 2);
    world.editor->ExecuteAt(KeyAction("x"), 2, 3);
    EXPECT_EQ(world.editor->CommandsWaiting(), 2u);
    ASSERT_TRUE(world.Settle());
    world.Frames(2);
    ASSERT_TRUE(world.Settle());
    EXPECT_EQ(world.editor->CommandsWaiting(), 0u);
    EXPECT_EQ(LevelQuery::KindAt(world.Record(), 0, 2), NodeType::Spawner);
    EXPECT_EQ(LevelQuery::KindAt(world.Record(), 2, 3), NodeType::Closed);
    EXPECT_EQ(world.editor->Document().History().UndoCount(), 2u);
    // Level 1 must come through untouched, as both undo steps belong to level 2.
    EXPECT_TRUE(LevelQuery::Same(world.editor->Document().Levels()[0], WithSpawner()));
}

// byMouse picks which of chord and click is used; the other stays empty. In click the first flag
// is the left button, the second the right one and the fourth ctrl.
struct BuildingEditCase {
    const char* name;
    bool byMouse;
    const char* chord;
    EditorWorld::Click click;
};

// Every way of asking to change the building cell (1, 3) of the spawner at (0, 3).
const std::vector<BuildingEditCase> BuildingEdits{
    {"space", false, "space", {}},
    {"x", false, "x", {}},
    {"paint", false, "4", {}},
    {"ctrl_left_click", true, "", {true, false, false, true, false}},
    {"ctrl_right_click", true, "", {false, true, false, true, false}},
};

class BuildingEditTable : public ::testing::TestWithParam<BuildingEditCase> {};

TEST_P(BuildingEditTable, SaysWhyAndChangesNothing) {
    const BuildingEditCase& c = GetParam();
    EditorWorld world({WithSpawner()});
    if (c.byMouse) {
        world.Press(1, 3, c.click);
    } else {
        world.editor->ExecuteAt(KeyAction(c.chord), 1, 3);
    }
    ASSERT_TRUE(world.Settle());
    world.Frames(1);
    // The message must name both the cell asked for and the spawner that owns it, since the
    // refusal has no other visible effect.
    EXPECT_TRUE(world.editor->Messages().Contains(
        "(1, 3) holds the building of the spawner at (0, 3); turn or remove the spawner"));
    EXPECT_TRUE(LevelQuery::Same(world.Record(), WithSpawner()));
    EXPECT_EQ(world.ToolGrid().GetNodeType(1, 3), NodeType::SpawnerVisual);
}

INSTANTIATE_TEST_SUITE_P(OnTheBuildingCell, BuildingEditTable, ::testing::ValuesIn(BuildingEdits),
                         [](const ::testing::TestParamInfo<BuildingEditCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
