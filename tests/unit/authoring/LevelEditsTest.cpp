/*
 * Checks the operations that change a level record and the grid that shows one. Tests build a
 * LevelConfig, mostly from rows of text in which '#' is a wall, '.' an open cell, 'S' a spawner
 * and other letters passengers, then pass it to static edit functions that alter it in place. The
 * returned EditResult says whether the record changed, and a refused or pointless edit reports
 * false. The AuthoringGrid tests go the other way, from the record to live nodes and the warnings
 * logged on the way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/authoring/AuthoringGrid.h"
#include "game/authoring/CarSequenceEdits.h"
#include "game/authoring/LevelCellEdits.h"
#include "game/authoring/LevelQuery.h"
#include "game/authoring/LevelResizer.h"
#include "game/authoring/SpawnerEdits.h"
#include "game/board/LevelValidator.h"
#include "tests/unit/authoring/EditorWorld.h"

namespace {

// Painting has to update two places: the passenger list and the cell's character, which goes from
// closed to 'O'. Without the second, a passenger would stand on a wall.
TEST(LevelCellEdits, APassengerPaintedOnAWallOpensIt) {
    LevelConfig config = LevelText::Level({"#.", ".."}, {ColorName::PastelRed});
    EXPECT_TRUE(LevelCellEdits::PaintColor(config, 0, 0, ColorName::Orange).changed);
    EXPECT_EQ(config.CharAt(0, 0), u'O');
    // Repeating the same colour reports no change. Nor does painting Null on a cell without a
    // passenger, or painting row 2 of a level whose rows are 0 and 1.
    EXPECT_FALSE(LevelCellEdits::PaintColor(config, 0, 0, ColorName::Orange).changed);
    EXPECT_FALSE(LevelCellEdits::PaintColor(config, 0, 1, ColorName::Null).changed);
    EXPECT_FALSE(LevelCellEdits::PaintColor(config, 2, 0, ColorName::Orange).changed);
}

// The sides are tried in the order Down, Left, Right, Up. A side counts as taken when a passenger
// stands there or when it lies outside the level, as below the bottom row in the last case. With
// all four taken the answer falls back to Down.
TEST(LevelCellEdits, ANewSpawnersBuildingGoesOnTheFirstFreeSide) {
    struct Case {
        std::vector<std::string> rows;
        Direction expected;
    };
    const std::vector<Case> cases{
        {{"...", ".X.", "..."}, Direction::Down},  {{"...", ".X.", ".R."}, Direction::Left},
        {{"...", "RX.", ".R."}, Direction::Right}, {{"...", "RXR", ".R."}, Direction::Up},
        {{".R.", "RXR", ".R."}, Direction::Down},  {{"...", "...", ".X."}, Direction::Left},
    };
    for (const Case& c : cases) {
        // X only marks where the spawner will go. It is turned into '.' in a copy of the rows, so
        // the level is built with an ordinary open cell there and SetCellKind does the whole
        // conversion.
        std::vector<std::string> rows = c.rows;
        std::int32_t row = 0;
        std::int32_t col = 0;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            if (auto at = rows[r].find('X'); at != std::string::npos) {
                row = static_cast<std::int32_t>(r);
                col = static_cast<std::int32_t>(at);
                rows[r][at] = '.';
            }
        }
        LevelConfig config = LevelText::Level(rows, {ColorName::PastelRed});
        ASSERT_TRUE(LevelCellEdits::SetCellKind(config, row, col, NodeType::Spawner).changed);
        // Has to stop the test on failure, since the next line reads element 0.
        ASSERT_EQ(config.spawnerNodesList.size(), 1u);
        EXPECT_EQ(config.spawnerNodesList[0].spawnerVisualDirection, c.expected) << rows[0];
        EXPECT_EQ(config.CharAt(row, col), u'S');
    }
}

TEST(LevelCellEdits, CellsOutsideTheLevelAreRefused) {
    LevelConfig config = LevelText::Level({".."}, {ColorName::PastelRed});
    const EditResult result = LevelCellEdits::SetCellKind(config, 3, 0, NodeType::Closed);
    EXPECT_FALSE(result.changed);
    // The message gives the size as rows × columns, so the single row of two cells reads 1 × 2.
    EXPECT_EQ(result.message, "(3, 0) is outside the level (1 × 2)");
}

TEST(LevelCellEdits, ARecordWithoutCellCharactersGetsThemWhenACellIsSet) {
    LevelConfig config;
    config.rowCount = 2;
    config.colCount = 2;
    // The record has a size but no characters. Setting (1, 1) in two columns writes index 1 * 2 +
    // 1 = 3, and the three cells before it are filled in as closed.
    LevelCellEdits::SetChar(config, 1, 1, u'O');
    EXPECT_EQ(*config.gridValues, u"CCCO");
}

TEST(SpawnerEdits, TheBuildingTurnsClockwise) {
    LevelConfig config = LevelText::Level({"...", ".S.", "..."}, {ColorName::PastelRed},
                                          {SpawnerNode(1, 1, Direction::Up, {})});
    std::vector<Direction> seen;
    // Four turns starting from Up must pass through each direction once and end on Up again.
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(SpawnerEdits::RotateBuilding(config, 1, 1).changed);
        seen.push_back(config.spawnerNodesList[0].spawnerVisualDirection);
    }
    EXPECT_EQ(seen,
              (std::vector{Direction::Right, Direction::Down, Direction::Left, Direction::Up}));
    // No spawner stands at (0, 0), so there is nothing to turn.
    EXPECT_FALSE(SpawnerEdits::RotateBuilding(config, 0, 0).changed);
}

TEST(CarSequenceEdits, EditsKeepToTheSequence) {
    LevelConfig config = LevelText::Level({"."}, {ColorName::PastelRed, ColorName::SkyBlue});
    // A position past the end is brought back to the end: 99 appends Yellow to the two cars. White
    // at 0 then pushes the others back, giving White, PastelRed, SkyBlue, Yellow.
    EXPECT_TRUE(CarSequenceEdits::Insert(config, 99, ColorName::Yellow).changed);
    EXPECT_TRUE(CarSequenceEdits::Insert(config, 0, ColorName::White).changed);
    EXPECT_EQ(config.vehicleColorSequence, (std::vector{ColorName::White, ColorName::PastelRed,
                                                        ColorName::SkyBlue, ColorName::Yellow}));
    EXPECT_FALSE(CarSequenceEdits::Insert(config, 0, ColorName::Null).changed);
    // The first two moves would leave the sequence at its front and its back. The third would land
    // on index 3, which exists, yet a step of two is refused as well.
    EXPECT_FALSE(CarSequenceEdits::Move(config, 0, -1).changed);
    EXPECT_FALSE(CarSequenceEdits::Move(config, 3, 1).changed);
    EXPECT_FALSE(CarSequenceEdits::Move(config, 1, 2).changed);
    // Yellow at index 3 changes places with SkyBlue at index 2.
    EXPECT_TRUE(CarSequenceEdits::Move(config, 3, -1).changed);
    EXPECT_EQ(config.vehicleColorSequence[2], ColorName::Yellow);
    // With four cars the last index is 3, so 4 is refused. Recolouring car 0 to the White it
    // already has is no change.
    EXPECT_FALSE(CarSequenceEdits::Recolor(config, 4, ColorName::Orange).changed);
    EXPECT_FALSE(CarSequenceEdits::Recolor(config, 0, ColorName::White).changed);
    EXPECT_TRUE(CarSequenceEdits::Remove(config, 0).changed);
    // After the removal above three cars are left, so index 3 no longer exists.
    EXPECT_FALSE(CarSequenceEdits::Remove(config, 3).changed);
    EXPECT_EQ(config.vehicleColorSequence.size(), 3u);
}

TEST(LevelResizer, KeepsCellsWhereTheyAreAndDropsWhatFallsOutside) {
    LevelConfig config =
        LevelText::Level({"R#.", ".S.", "..G"}, {ColorName::PastelRed},
                         {SpawnerNode(1, 1, Direction::Down, {ColorName::Yellow})});
    const EditResult smaller = LevelResizer::Resize(config, 2, 2);
    ASSERT_TRUE(smaller.changed);
    // Cells keep their row and column, not their index in the string. The upper left 2 by 2 corner
    // of the old level is "R#" over ".S", hence OC and OS. The passenger at (2, 2) is dropped.
    EXPECT_EQ(*config.gridValues, u"OCOS");
    EXPECT_EQ(config.personList.size(), 1u);
    EXPECT_EQ(config.spawnerNodesList.size(), 1u);
    const EditResult bigger = LevelResizer::Resize(config, 3, 4);
    ASSERT_TRUE(bigger.changed);
    // Read in rows of four this is OCOO, OSOO, OOOO: the old corner stays in place and the added
    // cells are open. Stretching the string without moving the second row would have put the
    // spawner's 'S' in the wrong cell.
    EXPECT_EQ(*config.gridValues, u"OCOOOSOOOOOO");
    EXPECT_EQ(LevelValidator::CheckLayout(config).size(), 0u);
    // No rows and 17 columns are outside the permitted sizes, and 3 by 4 is the size the level
    // already has.
    EXPECT_FALSE(LevelResizer::Resize(config, 0, 4).changed);
    EXPECT_FALSE(LevelResizer::Resize(config, 3, 17).changed);
    EXPECT_FALSE(LevelResizer::Resize(config, 3, 4).changed);
    EXPECT_NE(smaller.message.find("removed 1 passenger(s) and 0 spawner(s)"), std::string::npos);
}

TEST(AuthoringGrid, ReadsTheRecordAsTheToolSizesIt) {
    // Declared before the grid is created so that warnings from Create are caught; the last check
    // needs there to be none.
    engine::LogCapture log;
    LevelConfig config = LevelText::Level(
        {"R#S", ".O."}, {ColorName::PastelRed},
        {SpawnerNode(0, 2, Direction::Down, {ColorName::Yellow, ColorName::Orange})});
    std::unique_ptr<Grid> grid =
        AuthoringGrid::Create(2, 3, 1.0f, {0.0f, 0.0f, 0.0f}, &config, false, 0.0f);
    EXPECT_EQ(grid->GetNodeType(0, 0), NodeType::Open);
    EXPECT_EQ(grid->GetNode(0, 0)->GetColor(), ColorName::PastelRed);
    EXPECT_EQ(grid->GetNodeType(0, 1), NodeType::Closed);
    EXPECT_EQ(grid->GetNodeType(0, 2), NodeType::Spawner);
    // The node takes the colour at the front of the spawner's list, Yellow, and only Orange is
    // counted as still queued.
    EXPECT_EQ(grid->GetNode(0, 2)->GetColor(), ColorName::Yellow);
    EXPECT_EQ(grid->GetNode(0, 2)->GetQueueCount(), 1);
    // The building is the scenery's to mark.
    EXPECT_EQ(grid->GetNodeType(1, 2), NodeType::Open);
    EXPECT_TRUE(log.Entries().empty());
}

TEST(AuthoringGrid, MissingCharactersAndEntriesOutsideAreClosedOrSkippedWithAWarning) {
    engine::LogCapture log;
    LevelConfig config = LevelText::Level({"..", ".."}, {ColorName::PastelRed});
    // Three characters for four cells: index 3, which is (1, 1), has none. That cell becomes
    // closed, and the warning names how many are missing and where the gap starts.
    config.gridValues = u"OOO";
    // Entries beyond the 2 by 2 grid are passed over with a warning each, and the grid is still
    // created.
    config.personList.emplace_back(ColorName::Orange, 5, 5);
    config.spawnerNodesList.emplace_back(4, 0, Direction::Up, std::vector<ColorName>{});
    std::unique_ptr<Grid> grid =
        AuthoringGrid::Create(2, 2, 1.0f, {0.0f, 0.0f, 0.0f}, &config, false, 0.0f);
    EXPECT_EQ(grid->GetNodeType(1, 0), NodeType::Open);
    EXPECT_EQ(grid->GetNodeType(1, 1), NodeType::Closed);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "no cell character for 1 cells from (1, 1) on"));
    EXPECT_TRUE(log.Contains("The passenger at (5, 5) lies outside the grid"));
    EXPECT_TRUE(log.Contains("The spawner at (4, 0) lies outside the grid"));
    // A null record is accepted too and yields a grid whose first cell is closed.
    std::unique_ptr<Grid> none =
        AuthoringGrid::Create(2, 2, 1.0f, {0.0f, 0.0f, 0.0f}, nullptr, false, 0.0f);
    EXPECT_EQ(none->GetNodeType(0, 0), NodeType::Closed);
}

}  // namespace
