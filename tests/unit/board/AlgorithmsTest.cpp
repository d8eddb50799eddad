/*
 * Exercises the passenger marking and the A* route search against a real grid rather than a mock.
 * Load builds the grid, writes the drawn level and runs the marking; Movable then reads the flag
 * left on a cell, and Path runs a search from that cell toward row 0, the exit row. The marks are
 * a snapshot: after a cell is changed by hand, MarkPeople has to run again before Movable is
 * asked.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/board/Algorithms.h"
#include "game/flow/AppConstants.h"
#include "tests/support/LevelText.h"

namespace {

// A fresh 16 × 16 grid holding a level drawn as rows (see LevelText), marked once.
class BoardSearch : public ::testing::Test {
protected:
    // Replaced by every Load, so a GridNode pointer taken before a second Load in the same test is
    // dangling afterwards.
    std::unique_ptr<Grid> board;

    void Load(const std::vector<std::string>& rows, std::vector<SpawnerNode> spawners = {}) {
        board = std::make_unique<Grid>(AppConstants::GridRowCount, AppConstants::GridColumnCount,
                                       AppConstants::CellSize, AppConstants::GridOriginPosition);
        LevelConfig config = LevelText::Level(rows, {ColorName::PastelRed});
        config.spawnerNodesList = std::move(spawners);
        // A fatal assertion leaves only this helper, not the test that called it. The marking is
        // then skipped and the test goes on with an unmarked grid.
        ASSERT_TRUE(board->SetUpGridForLevel(config));
        Algorithms::MarkPeople(*board);
    }
    Grid& grid() { return *board; }
    bool Movable(int row, int col) { return grid().GetNode(row, col)->IsMarkedMovable(); }
    std::vector<IntTuple> Path(int row, int col) {
        std::vector<IntTuple> cells;
        // The target is row 0 in the start's own column, but that cell may be a wall; the tests
        // below expect the route to end in whichever exit cell it can reach.
        for (GridNode* node : Algorithms::FindPathAStar(grid(), row, col, 0, col)) {
            cells.push_back(node->GetIndexTuple());
        }
        return cells;
    }
};

TEST_F(BoardSearch, TheExitRowIsAlwaysFreeAndHasNoPath) {
    Load({"#R#", "###"});
    EXPECT_TRUE(Movable(0, 1));
    EXPECT_TRUE(Path(0, 1).empty());
}

TEST_F(BoardSearch, AClearColumnLeadsStraightOut) {
    Load({"...", "...", "...", ".R."});
    EXPECT_TRUE(Movable(3, 1));
    // The route leaves out the start cell (3, 1) and includes the exit cell (0, 1).
    EXPECT_EQ(Path(3, 1), (std::vector<IntTuple>{{2, 1}, {1, 1}, {0, 1}}));
}

TEST_F(BoardSearch, APassengerBehindAnotherWaitsUnlessThereIsADetour) {
    Load({"#R#", "#G#", "..."});
    EXPECT_TRUE(Movable(0, 1));
    EXPECT_FALSE(Movable(1, 1));
    // Emptying the front cell does not free the one behind by itself; the flag on (1, 1) changes
    // with the next MarkPeople.
    grid().GetNode(0, 1)->ReleasePerson(false);
    Algorithms::MarkPeople(grid());
    EXPECT_TRUE(Movable(1, 1));

    // Open floor on both sides of the front passenger lets the fill come down from (0, 0) and (0,
    // 2) and reach (1, 1) from the side.
    Load({".R.", ".G.", "..."});
    EXPECT_TRUE(Movable(1, 1));
    EXPECT_EQ(Path(1, 1), (std::vector<IntTuple>{{1, 2}, {0, 2}}));
}

TEST_F(BoardSearch, WallsAndBuildingsBlockTheFill) {
    Load({"##.", "R#.", "..."});
    EXPECT_TRUE(Movable(1, 0));
    EXPECT_EQ(Path(1, 0), (std::vector<IntTuple>{{2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}}));

    // The spawner at (0, 1) faces Down, so its building takes (1, 1), drawn here as floor. That
    // closes the last side of (1, 0), while the spawner's own passenger stands in the exit row and
    // stays free.
    Load({"#.#", "R.#", "###"}, {SpawnerNode(0, 1, Direction::Down, {ColorName::Yellow})});
    EXPECT_FALSE(Movable(1, 0));
    EXPECT_TRUE(Movable(0, 1));
    EXPECT_TRUE(Path(1, 0).empty());
}

TEST_F(BoardSearch, AnEmptySpawnerIsFloorAndAFullOneBlocks) {
    // The single Yellow moves onto the spawner cell during setup and leaves the queue empty, so
    // one release turns (1, 1) into floor.
    std::vector<SpawnerNode> spawner{SpawnerNode(1, 1, Direction::Right, {ColorName::Yellow})};
    Load({"#.#", "RS#", "###"}, spawner);
    EXPECT_TRUE(Movable(1, 1));
    EXPECT_FALSE(Movable(1, 0));
    grid().GetNode(1, 1)->ReleasePerson(false);
    Algorithms::MarkPeople(grid());
    EXPECT_TRUE(Movable(1, 0));
    EXPECT_EQ(Path(1, 0), (std::vector<IntTuple>{{1, 1}, {0, 1}}));
}

TEST_F(BoardSearch, ARouteLeavesThroughTheNearestExitCell) {
    Load({"##.", "##.", "R..", "###"});
    EXPECT_EQ(Path(2, 0), (std::vector<IntTuple>{{2, 1}, {2, 2}, {1, 2}, {0, 2}}));
    // The target column is walled at (0, 2), so the route climbs column 2 to row 1 and steps left
    // to the one open exit, (0, 1).
    Load({"#.#", "...", "...", "..R"});
    EXPECT_EQ(Path(3, 2), (std::vector<IntTuple>{{2, 2}, {1, 2}, {1, 1}, {0, 1}}));
}

TEST_F(BoardSearch, TiesGoToTheEarlierNeighbourInTraversalOrder) {
    // Both sides lead out in the same number of steps; Right comes before Left.
    Load({".#.", ".R.", "..."});
    EXPECT_EQ(Path(1, 1), (std::vector<IntTuple>{{1, 2}, {0, 2}}));
    // The row heuristic pulls the search straight toward the exit when it is open.
    Load({"#.#", "...", ".R.", "..."});
    EXPECT_EQ(Path(2, 1), (std::vector<IntTuple>{{1, 1}, {0, 1}}));
}

TEST_F(BoardSearch, NoRouteGivesAnEmptyPath) {
    Load({"GGG", "GRG", "GGG"});
    EXPECT_FALSE(Movable(1, 1));
    EXPECT_TRUE(Path(1, 1).empty());
    // A start outside the array gives an empty path as well.
    EXPECT_TRUE(Algorithms::FindPathAStar(grid(), -1, 0, 0, 0).empty());
}

TEST_F(BoardSearch, MarkingIsRecomputedFromScratch) {
    Load({"R.", "G."});
    EXPECT_TRUE(Movable(1, 0));
    // Walling the side off leaves only the passenger in front free.
    grid().GetNode(0, 1)->SetType(NodeType::Closed);
    Algorithms::MarkPeople(grid());
    EXPECT_TRUE(Movable(0, 0));
    EXPECT_FALSE(Movable(1, 0));
}

TEST_F(BoardSearch, TheFillCountsThePassengersItMarks) {
    Load({"R.G", "#.#", "Y.O"});
    int marked = 0;
    // Load has already run a fill, so its traversal state is cleared before counting again.
    grid().TraversalReset();
    for (int c = 0; c < AppConstants::GridColumnCount; ++c) {
        // The fill enters at every column of the exit row. R and G stand in that row, and the open
        // middle column leads down to Y and O, which makes 4. A passenger reachable from two
        // entries must still count once.
        marked += Algorithms::MarkPeopleRecursively(grid(), grid().GetNode(0, c), 0);
    }
    EXPECT_EQ(marked, 4);
    EXPECT_EQ(Algorithms::MarkPeopleRecursively(grid(), nullptr, 0), 0);
}

TEST(Algorithms, SmallHelpers) {
    GridNode a(NodeType::Open, {}, 2, 7, nullptr);
    GridNode b(NodeType::Open, {}, 5, 3, nullptr);
    // Rows differ by 3 and columns by 4, and the distance is their sum, 7, with no diagonal
    // shortcut.
    EXPECT_EQ(Algorithms::GetDistance(a, b), 7);
    EXPECT_EQ(Algorithms::AddTuple({2, -1}, {-3, 4}), (IntTuple{-1, 3}));
    GridNode c(NodeType::Open, {}, 5, 4, nullptr);
    b.SetAlgoParent(&a);
    c.SetAlgoParent(&b);
    // Parents are followed from c back to a, then returned in walking order without the start. The
    // cells need not touch, since only the links matter.
    EXPECT_EQ(Algorithms::RetracePath(&a, &c), (std::vector<GridNode*>{&b, &c}));
    EXPECT_TRUE(Algorithms::RetracePath(&a, &a).empty());
}

}  // namespace
