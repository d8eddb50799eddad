/*
 * Checks how the grid lays out its cells, finds them by index or world point, and takes in a
 * level. Rows run along minus Z and columns along X, and indices are given row first. Lookups
 * outside the array give a null node or the Closed type instead of failing. SetUpGridForLevel
 * writes the record into the corner at row 0, column 0, opens cells under passengers and places
 * spawners with their buildings, but only after the whole record is found to fit. A test of
 * LevelConfig's own printing closes the set.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/board/Grid.h"
#include "game/flow/AppConstants.h"
#include "tests/support/LevelText.h"

namespace {

// The board as the game uses it: 16 by 16 with unit cells from the world origin, so in the tests
// below a coordinate reads almost directly as an index.
Grid MakeGameGrid() {
    return Grid(AppConstants::GridRowCount, AppConstants::GridColumnCount, AppConstants::CellSize,
                AppConstants::GridOriginPosition);
}

TEST(Grid, CellsStartClosedWithCentresAlongXAndMinusZ) {
    Grid grid(3, 4, 2.0f, {10.0f, 1.0f, 5.0f});
    // Width is the number of rows and height the number of columns, the reverse of what the words
    // suggest.
    EXPECT_EQ(grid.GetWidth(), 3);
    EXPECT_EQ(grid.GetHeight(), 4);
    ASSERT_EQ(grid.GetArray().size(), 12u);
    GridNode* node = grid.GetNode(2, 3);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetType(), NodeType::Closed);
    // The node stores its cell's centre, half a cell past the corner: x is 10 + 3.5 * 2 = 17 and z
    // is 5 - 2.5 * 2 = 0.
    EXPECT_EQ(node->WorldPosition(),
              engine::Vector3(10.0f + 3.5f * 2.0f, 1.0f, 5.0f - 2.5f * 2.0f));
    EXPECT_EQ(node->GetHCost(), 2);
    // This lookup gives the cell's corner instead, 10 + 3 * 2 = 16 and 5 - 2 * 2 = 1, lifted by
    // 0.002 in y.
    EXPECT_EQ(grid.GetWorldPosition(2, 3), engine::Vector3(16.0f, 1.002f, 1.0f));
}

TEST(Grid, LookupsOutsideTheArrayFallBack) {
    Grid grid = MakeGameGrid();
    struct Case {
        int row, col;
        bool found;
        NodeType visuals;
    };
    // Beyond row 0 the visuals see Open, even when the column is outside too, as in (-1, 16). Past
    // the other edges they see Closed. The last case lies inside the array and is Closed simply
    // because no level has been written.
    for (Case c : {Case{-1, 0, false, NodeType::Open}, Case{-1, 16, false, NodeType::Open},
                   Case{16, 0, false, NodeType::Closed}, Case{0, -1, false, NodeType::Closed},
                   Case{3, 16, false, NodeType::Closed}, Case{15, 15, true, NodeType::Closed}}) {
        EXPECT_EQ(grid.GetNode(c.row, c.col) != nullptr, c.found) << c.row << "," << c.col;
        EXPECT_EQ(grid.GetValue(c.row, c.col), grid.GetNode(c.row, c.col));
        EXPECT_EQ(grid.GetNodeType(c.row, c.col), NodeType::Closed);
        EXPECT_EQ(grid.GetNodeTypeForVisuals(c.row, c.col), c.visuals) << c.row << "," << c.col;
    }
}

TEST(Grid, WorldPointsMapToCellsRoundingDown) {
    Grid grid = MakeGameGrid();
    struct Case {
        engine::Vector3 point;
        int row, col;
    };
    // The row comes from -z and the column from x, both rounded down; y plays no part. The point
    // (3.9, -2.1) gives row 2, column 3. Rounding toward zero would turn x = -0.1 into column 0
    // and pull a point outside the board into it.
    for (Case c : {Case{{0.5f, 0.0f, -0.5f}, 0, 0}, Case{{3.9f, 0.0f, -2.1f}, 2, 3},
                   Case{{-0.1f, 0.0f, -0.5f}, 0, -1}, Case{{0.5f, 0.0f, 0.2f}, -1, 0},
                   Case{{15.99f, 3.0f, -15.99f}, 15, 15}}) {
        // Values that no case expects, so an output left unwritten shows up.
        int row = 99, col = 99;
        grid.GetXY(c.point, row, col);
        EXPECT_EQ(row, c.row);
        EXPECT_EQ(col, c.col);
        IntTuple index = grid.GetGridIndexTuple(c.point);
        EXPECT_EQ(index, (IntTuple{c.row, c.col}));
        EXPECT_EQ(grid.GetNode(c.point), grid.GetNode(c.row, c.col));
    }
}

TEST(Grid, FarAndInvalidPointsLandOutsideTheArray) {
    Grid grid = MakeGameGrid();
    // These values do not fit an int, and converting them directly is undefined in C++, so the
    // mapping has to deal with them before the cast.
    for (engine::Vector3 point :
         {engine::Vector3(1e30f, 0.0f, -1e30f), engine::Vector3(-1e30f, 0.0f, 1e30f),
          engine::Vector3(std::nanf(""), 0.0f, std::nanf(""))}) {
        EXPECT_EQ(grid.GetNode(point), nullptr);
        EXPECT_EQ(grid.GetNodeType(point), NodeType::Closed);
    }
}

TEST(Grid, NeighboursComeUpDownRightLeftAndSkipTheOutside) {
    Grid grid = MakeGameGrid();
    auto positions = [&](IntTuple at) {
        std::vector<IntTuple> out;
        for (GridNode* node : grid.GetNeighbourNodes(at)) {
            out.push_back(node->GetIndexTuple());
        }
        return out;
    };
    // The order is row - 1, row + 1, column + 1, column - 1. Route searches settle ties by it, so
    // changing it changes which way passengers walk.
    EXPECT_EQ(positions({5, 5}), (std::vector<IntTuple>{{4, 5}, {6, 5}, {5, 6}, {5, 4}}));
    EXPECT_EQ(positions({0, 0}), (std::vector<IntTuple>{{1, 0}, {0, 1}}));
    EXPECT_EQ(positions({15, 15}), (std::vector<IntTuple>{{14, 15}, {15, 14}}));
}

TEST(Grid, SetNodeTypeRaisesTheChangeOnlyInsideTheArray) {
    Grid grid = MakeGameGrid();
    std::vector<std::pair<int, int>> changes;
    auto connection =
        grid.OnGridValueChanged.Subscribe([&](Grid* sender, Grid::GridValueChangedArgs args) {
            EXPECT_EQ(sender, &grid);
            // The args carry the row in x and the column in y.
            changes.emplace_back(args.x, args.y);
        });
    grid.SetNodeType(2, 7, NodeType::Open);
    // By world point: z = -3.5 is row 3 and x = 4.5 is column 4, the second change expected below.
    grid.SetNodeType({4.5f, 0.0f, -3.5f}, NodeType::Spawner);
    grid.SetNodeType(-1, 0, NodeType::Open);
    grid.SetNodeType(0, 16, NodeType::Open);
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{2, 7}, {3, 4}}));
    EXPECT_EQ(grid.GetNodeType(2, 7), NodeType::Open);
    EXPECT_EQ(grid.GetNodeType(3, 4), NodeType::Spawner);
    connection.Disconnect();
}

TEST(Grid, ALevelOccupiesItsCornerAndPassengersOpenTheirCells) {
    Grid grid = MakeGameGrid();
    LevelConfig config = LevelText::Level({".#S.", "..#.", "##.."}, {ColorName::PastelRed});
    // Four letters to a row: OCSO, OOCO, CCOO. Cell (0, 1) is Closed here, and the Yellow
    // passenger placed on it must open it, hence the second O in the expected first row.
    config.gridValues = u"OCSOOOCOCCOO";
    // The last argument is the tutorial mark, which has to arrive on the cell; Orange leaves it at
    // its default.
    config.personList = {PersonElement(ColorName::Yellow, 0, 1, true),
                         PersonElement(ColorName::Orange, 2, 3)};
    ASSERT_TRUE(grid.SetUpGridForLevel(config));
    EXPECT_EQ(grid.GetLevelRowCount(), 3);
    EXPECT_EQ(grid.GetLevelColumnCount(), 4);
    const char* expected[] = {"OOSO", "OOCO", "CCOO"};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) {
            NodeType want = expected[r][c] == 'O'   ? NodeType::Open
                            : expected[r][c] == 'S' ? NodeType::Spawner
                                                    : NodeType::Closed;
            EXPECT_EQ(grid.GetNodeType(r, c), want) << r << "," << c;
        }
    }
    // Cells beyond the 3 by 4 level stay Closed, which keeps routes from leaving it sideways or
    // below.
    EXPECT_EQ(grid.GetNodeType(5, 5), NodeType::Closed);
    EXPECT_EQ(grid.GetNodeType(0, 4), NodeType::Closed);
    EXPECT_EQ(grid.GetNode(0, 1)->GetColor(), ColorName::Yellow);
    EXPECT_TRUE(grid.GetNode(0, 1)->IsTutorialSpecific());
    EXPECT_EQ(grid.GetNode(2, 3)->GetColor(), ColorName::Orange);
    EXPECT_FALSE(grid.GetNode(2, 3)->IsTutorialSpecific());
    EXPECT_EQ(grid.GetNode(0, 0)->GetColor(), ColorName::Null);
}

TEST(Grid, ASpawnerTakesItsFirstColourAndMarksItsBuilding) {
    Grid grid = MakeGameGrid();
    engine::LogCapture log;
    LevelConfig config =
        LevelText::Level({"....", "....", "....", "....", "...."}, {ColorName::Yellow});
    // The first spawner stands on (2, 1) with Yellow showing, two colours queued and its building
    // one row down at (3, 1). The second has no colours: the level is still accepted, the error is
    // logged and the cell remains walkable floor.
    config.spawnerNodesList = {
        SpawnerNode(2, 1, Direction::Down,
                    {ColorName::Yellow, ColorName::Orange, ColorName::Yellow}),
        SpawnerNode(0, 3, Direction::Down, {})};
    ASSERT_TRUE(grid.SetUpGridForLevel(config));
    GridNode* spawner = grid.GetNode(2, 1);
    EXPECT_EQ(spawner->GetType(), NodeType::Spawner);
    EXPECT_EQ(spawner->GetColor(), ColorName::Yellow);
    EXPECT_EQ(spawner->VisualDirection(), Direction::Down);
    EXPECT_EQ(spawner->GetSpawnQueue(),
              (std::deque<ColorName>{ColorName::Orange, ColorName::Yellow}));
    EXPECT_EQ(spawner->GetQueueCount(), 2);
    EXPECT_EQ(grid.GetNodeType(3, 1), NodeType::SpawnerVisual);
    EXPECT_EQ(grid.GetNode(0, 3)->GetColor(), ColorName::Null);
    EXPECT_TRUE(grid.GetNode(0, 3)->walkable());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Spawn Queue empty"));
}

TEST(Grid, BuildingsFollowTheirDirection) {
    struct Case {
        Direction direction;
        IntTuple building;
    };
    // The building lies one cell from (2, 2) in the given direction, where Up means a smaller row.
    for (Case c : {Case{Direction::Up, {1, 2}}, Case{Direction::Down, {3, 2}},
                   Case{Direction::Left, {2, 1}}, Case{Direction::Right, {2, 3}}}) {
        Grid grid = MakeGameGrid();
        LevelConfig config =
            LevelText::Level({"....", "....", "....", "...."}, {ColorName::Yellow});
        config.spawnerNodesList = {SpawnerNode(2, 2, c.direction, {ColorName::Yellow})};
        ASSERT_TRUE(grid.SetUpGridForLevel(config));
        EXPECT_EQ(grid.GetNode(c.building)->GetType(), NodeType::SpawnerVisual)
            << NameOf(c.direction);
    }
}

TEST(Grid, ARecordThatDoesNotFitIsRefusedAndChangesNothing) {
    auto fits = LevelText::Level({"R.", ".."}, {ColorName::PastelRed});
    // Five copies of a level that fits, with a single fault put into each, so a refusal can be
    // traced to that fault.
    std::vector<LevelConfig> faulty(5, fits);
    faulty[0].rowCount = 17;
    faulty[1].personList.emplace_back(ColorName::Orange, 16, 0);
    faulty[2].spawnerNodesList = {SpawnerNode(0, -1, Direction::Down, {ColorName::Orange})};
    // The spawner itself is inside, but facing Down from row 15 its building would fall on row 16.
    faulty[3].spawnerNodesList = {SpawnerNode(15, 0, Direction::Down, {ColorName::Orange})};
    faulty[4].gridValues.reset();
    for (std::size_t i = 0; i < faulty.size(); ++i) {
        Grid grid = MakeGameGrid();
        engine::LogCapture log;
        EXPECT_FALSE(grid.SetUpGridForLevel(faulty[i])) << i;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Level cannot be written")) << i;
        EXPECT_EQ(grid.GetLevelRowCount(), 0) << i;
        // The valid part of the record, such as the passenger at (0, 0), must not have been
        // written either, so the checks have to come before the first change.
        for (const auto& node : grid.GetArray()) {
            EXPECT_EQ(node->GetType(), NodeType::Closed);
            EXPECT_EQ(node->GetColor(), ColorName::Null);
        }
    }
}

TEST(Grid, ClearGridEmptiesEveryEntry) {
    Grid grid(2, 2, 1.0f, {});
    // The entries become null rather than Closed nodes, so code that walks the array must test
    // each entry.
    grid.ClearGrid();
    for (const auto& node : grid.GetArray()) {
        EXPECT_EQ(node, nullptr);
    }
    EXPECT_EQ(grid.GetNode(0, 0), nullptr);
    EXPECT_EQ(grid.GetNodeType(0, 0), NodeType::Closed);
    // Passes if walking an array of null entries does not crash.
    grid.TraversalReset();
}

TEST(Grid, ANegativeSizeMakesAnEmptyGrid) {
    // A negative row count is treated as 0, which leaves no cells even though the column count is
    // 4.
    Grid grid(-3, 4, 1.0f, {});
    EXPECT_EQ(grid.GetWidth(), 0);
    EXPECT_TRUE(grid.GetArray().empty());
    EXPECT_EQ(grid.GetNode(0, 0), nullptr);
}

}  // namespace

namespace {

TEST(LevelConfig, PrintArrayLogsTheCellsRowByRow) {
    engine::LogCapture log;
    LevelConfig config = LevelText::Level({".#", ".S"});
    config.PrintArray();
    ASSERT_EQ(log.Entries().size(), 1u);
    // The size reads rows first, then columns, and the whole table goes out as one log entry.
    EXPECT_EQ(log.Entries()[0].message, "Size: 2, 2\n[ O C ]\n[ O S ]\n");
    // The cells are optional; without them printing logs an error instead of reading a missing
    // value.
    config.gridValues.reset();
    config.PrintArray();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Array not initialized!"));
}

}  // namespace
