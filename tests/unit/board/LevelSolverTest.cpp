#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <random>

#include "RandomLevels.h"
#include "engine/core/Log.h"
#include "game/board/LevelSolver.h"
#include "tests/support/LevelText.h"

namespace {

// An exhaustive search without any pruning: the fewest taps to a win, or -1.
class PlainSearch {
public:
    explicit PlainSearch(const SolverBoard& board) : board(board) {}

    int FewestTaps(const SolverState& state) {
        if (state.won) {
            return 0;
        }
        auto key = std::make_pair(state.sent[0], state.sent[1]);
        if (auto it = memo.find(key); it != memo.end()) {
            return it->second;
        }
        int best = -1;
        for (IntTuple cell : board.MovableCells(state)) {
            int taps = FewestTaps(board.Tap(state, cell));
            if (taps >= 0 && (best < 0 || taps + 1 < best)) {
                best = taps + 1;
            }
        }
        memo[key] = best;
        return best;
    }

private:
    const SolverBoard& board;
    std::map<std::pair<std::uint64_t, std::uint64_t>, int> memo;
};

TEST(LevelSolver, AgreesWithAPlainSearchOnRandomLevels) {
    engine::LogCapture quiet;
    std::mt19937 random(77);
    int winnable = 0;
    for (int round = 0; round < 150; ++round) {
        LevelConfig config = MakeRandomLevel(random);
        SolverOptions options;
        options.waitingSlots = 2 + static_cast<int>(random() % 3);
        options.playouts = 20;
        LevelSolution solution = LevelSolver(config, options).Solve();
        ASSERT_TRUE(solution.error.empty()) << solution.error;
        ASSERT_TRUE(solution.decided);

        std::string error;
        SolverBoard board = *SolverBoard::Build(config, options.waitingSlots, error);
        PlainSearch plain(board);
        int fewest = plain.FewestTaps(board.Start());
        ASSERT_EQ(solution.winnable, fewest >= 0) << "round " << round;
        int winningFirst = 0;
        for (IntTuple cell : board.MovableCells(board.Start())) {
            winningFirst += plain.FewestTaps(board.Tap(board.Start(), cell)) >= 0 ? 1 : 0;
        }
        EXPECT_EQ(solution.winningFirstTaps, winningFirst) << "round " << round;
        EXPECT_EQ(solution.firstTaps,
                  static_cast<std::int32_t>(board.MovableCells(board.Start()).size()));
        if (!solution.winnable) {
            EXPECT_TRUE(solution.shortestWin.empty());
            continue;
        }
        ++winnable;
        ASSERT_EQ(static_cast<int>(solution.shortestWin.size()), fewest) << "round " << round;
        // The sequence is legal tap by tap and wins.
        SolverState state = board.Start();
        for (IntTuple tap : solution.shortestWin) {
            BoardMask movable = board.MovableMask(state);
            ASSERT_TRUE(movable.Test(tap.Item1, tap.Item2)) << "round " << round;
            state = board.Tap(state, tap);
        }
        EXPECT_TRUE(state.won) << "round " << round;
    }
    EXPECT_GT(winnable, 30);
    EXPECT_LT(winnable, 150);
}

// Boards where each shortcut of the solver decides something: passengers of the platform car's
// colour buried behind others (the seats-within-the-line check), a spawner hiding them behind
// others, a last car of its colour (sent first without alternatives), a passenger too many, and
// lines that must hold passengers over several cars. With every line length the solver must
// agree with the plain search on the verdict, the shortest win and the winning first taps.
struct PrunedBoard {
    const char* name;
    std::vector<std::string> rows;
    std::vector<ColorName> cars;
    std::vector<SpawnerNode> spawners;
};

void PrintTo(const PrunedBoard& board, std::ostream* out) {
    *out << board.name;
}

class LevelSolverAgainstPlainSearch : public ::testing::TestWithParam<PrunedBoard> {};

TEST_P(LevelSolverAgainstPlainSearch, GivesTheSameAnswersForEveryLineLength) {
    const PrunedBoard& param = GetParam();
    LevelConfig config = LevelText::Level(param.rows, param.cars, param.spawners);
    int verdicts[2] = {0, 0};
    // The board's order of taps and a few shuffled ones: the order may only change how soon
    // the answer comes.
    for (int slots = 1; slots <= 6; ++slots) {
        for (std::uint32_t orderSeed : {0u, 1u, 2u, 3u}) {
            SCOPED_TRACE("order " + std::to_string(orderSeed));
            SolverOptions options;
            options.waitingSlots = slots;
            options.playouts = 0;
            options.orderSeed = orderSeed;
            LevelSolution solution = LevelSolver(config, options).Solve();
            ASSERT_TRUE(solution.error.empty()) << solution.error;
            ASSERT_TRUE(solution.decided);
            std::string error;
            SolverBoard board = *SolverBoard::Build(config, slots, error);
            PlainSearch plain(board);
            const int fewest = plain.FewestTaps(board.Start());
            EXPECT_EQ(solution.winnable, fewest >= 0) << slots << " slots";
            EXPECT_EQ(static_cast<int>(solution.shortestWin.size()), std::max(fewest, 0))
                << slots << " slots";
            int winningFirst = 0;
            for (IntTuple cell : board.MovableCells(board.Start())) {
                winningFirst += plain.FewestTaps(board.Tap(board.Start(), cell)) >= 0 ? 1 : 0;
            }
            EXPECT_EQ(solution.winningFirstTaps, winningFirst) << slots << " slots";
            ++verdicts[solution.winnable ? 1 : 0];
        }
    }
    // Each board is won with a long enough line and lost with a short one, or the table would
    // not test the line at all.
    EXPECT_GT(verdicts[0], 0);
    EXPECT_GT(verdicts[1], 0);
}

INSTANTIATE_TEST_SUITE_P(
    SmallBoards, LevelSolverAgainstPlainSearch,
    ::testing::Values(PrunedBoard{"one red near, two behind greens",
                                  {"G#", "R#", "G#", "G#", "R#", "R#"},
                                  {ColorName::PastelRed, ColorName::LightGreen},
                                  {}},
                      PrunedBoard{"reds deep in a spawner",
                                  {"S#G", "..."},
                                  {ColorName::PastelRed, ColorName::LightGreen},
                                  {SpawnerNode(0, 0, Direction::Right,
                                               {ColorName::LightGreen, ColorName::PastelRed,
                                                ColorName::LightGreen, ColorName::PastelRed,
                                                ColorName::PastelRed})}},
                      PrunedBoard{"the last red car",
                                  {"GBGB", "RRBR", "#GRR", "#R##"},
                                  {ColorName::PastelRed, ColorName::LightGreen, ColorName::SkyBlue,
                                   ColorName::PastelRed},
                                  {}},
                      PrunedBoard{"a green too many",
                                  {"GGRG", "RBGB", "#RB#"},
                                  {ColorName::PastelRed, ColorName::SkyBlue, ColorName::LightGreen},
                                  {}},
                      PrunedBoard{"the line carries passengers over three cars",
                                  {"GBYR", "BYRG", "YRGB", "RGBY"},
                                  {ColorName::PastelRed, ColorName::LightGreen, ColorName::SkyBlue,
                                   ColorName::Yellow},
                                  {}},
                      PrunedBoard{"the second car's greens behind blues",
                                  {"R#B", "R#B", "R#B", "##G", "##G", "##G"},
                                  {ColorName::PastelRed, ColorName::LightGreen, ColorName::SkyBlue},
                                  {}},
                      PrunedBoard{"a green and a blue that open nothing",
                                  {"GBRGB", "#RBG#", "##R##"},
                                  {ColorName::PastelRed, ColorName::LightGreen, ColorName::SkyBlue},
                                  {}},
                      PrunedBoard{"three greens that open nothing",
                                  {"GRGG", "#R##", "BRBB"},
                                  {ColorName::SkyBlue, ColorName::PastelRed, ColorName::LightGreen},
                                  {}},
                      PrunedBoard{"a blue too many beside free greens",
                                  {"GBGG", "#R##", "BRRB"},
                                  {ColorName::PastelRed, ColorName::LightGreen},
                                  {}}),
    [](const ::testing::TestParamInfo<PrunedBoard>& info) {
        std::string name;
        for (const char* c = info.param.name; *c; ++c) {
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        }
        return name;
    });

// With a limit small enough that some orders of taps stop before an answer, searching several
// orders at once must take the answer of one that decided, agree with the plain search, and give
// the same figures on every run whichever thread ends first.
TEST(LevelSolver, SearchingSeveralOrdersTakesAnAnswerOnlyFromAnOrderThatDecided) {
    engine::LogCapture quiet;
    std::mt19937 random(2612);
    int savedByAnotherOrder = 0;
    for (int round = 0; round < 300 && savedByAnotherOrder < 5; ++round) {
        LevelConfig config = MakeRandomLevel(random, 6);
        SolverOptions options;
        options.waitingSlots = 2 + static_cast<int>(random() % 3);
        options.playouts = 0;
        options.stateLimit = 40;
        const LevelSolution alone = LevelSolver(config, options).Solve();
        ASSERT_TRUE(alone.error.empty()) << alone.error;
        options.otherOrders = 3;
        const LevelSolution together = LevelSolver(config, options).Solve();
        const LevelSolution again = LevelSolver(config, options).Solve();
        ASSERT_EQ(together.decided, again.decided) << "round " << round;
        EXPECT_EQ(together.winnable, again.winnable) << "round " << round;
        EXPECT_EQ(together.shortestWin, again.shortestWin) << "round " << round;
        EXPECT_EQ(together.winningFirstTaps, again.winningFirstTaps) << "round " << round;
        EXPECT_EQ(together.statesExplored, again.statesExplored) << "round " << round;
        if (alone.decided) {
            // The board's order decides first: nothing changes.
            EXPECT_TRUE(together.decided) << "round " << round;
            EXPECT_EQ(together.shortestWin, alone.shortestWin) << "round " << round;
            EXPECT_EQ(together.statesExplored, alone.statesExplored) << "round " << round;
            continue;
        }
        if (!together.decided) {
            continue;
        }
        ++savedByAnotherOrder;
        std::string error;
        SolverBoard board = *SolverBoard::Build(config, options.waitingSlots, error);
        PlainSearch plain(board);
        const int fewest = plain.FewestTaps(board.Start());
        ASSERT_EQ(together.winnable, fewest >= 0) << "round " << round;
        EXPECT_EQ(static_cast<int>(together.shortestWin.size()), std::max(fewest, 0))
            << "round " << round;
        int winningFirst = 0;
        for (IntTuple cell : board.MovableCells(board.Start())) {
            winningFirst += plain.FewestTaps(board.Tap(board.Start(), cell)) >= 0 ? 1 : 0;
        }
        EXPECT_EQ(together.winningFirstTaps, winningFirst) << "round " << round;
    }
    // Otherwise the limit never let another order decide, and nothing above was tested.
    EXPECT_GT(savedByAnotherOrder, 0);
}

TEST(LevelSolver, TheWaitingLineDecidesWhetherABuriedColourCanBeReached) {
    // A dead-end corridor: three green passengers stand between the exit and the red ones the
    // first car wants.
    LevelConfig level = LevelText::Level({"G#", "G#", "G#", "R#", "R#", "R#"},
                                         {ColorName::PastelRed, ColorName::LightGreen});
    struct Case {
        int slots;
        bool winnable;
    };
    for (Case c : {Case{3, false}, Case{4, true}}) {
        SolverOptions options;
        options.waitingSlots = c.slots;
        LevelSolution solution = LevelSolver(level, options).Solve();
        EXPECT_EQ(solution.winnable, c.winnable) << c.slots;
        EXPECT_TRUE(solution.decided);
        EXPECT_EQ(solution.firstTaps, 1);
        EXPECT_EQ(solution.blockedAtStart, 5);
        EXPECT_EQ(solution.winningFirstTaps, c.winnable ? 1 : 0);
        EXPECT_EQ(solution.shortestWin.size(), c.winnable ? 6u : 0u);
        EXPECT_EQ(solution.randomWinShare, c.winnable ? 1.0 : 0.0);
    }
}

TEST(LevelSolver, AnExtraPassengerMakesTheShortestWinSkipIt) {
    // Reds are free at once; the green one beside them never needs to leave.
    LevelConfig level = LevelText::Level({"RGRR"}, {ColorName::PastelRed});
    LevelSolution solution = LevelSolver(level).Solve();
    EXPECT_TRUE(solution.winnable);
    EXPECT_EQ(solution.shortestWin, (std::vector<IntTuple>{{0, 0}, {0, 2}, {0, 3}}));
    EXPECT_EQ(solution.winningFirstTaps, 4);
    EXPECT_DOUBLE_EQ(solution.randomWinShare, 1.0);
}

TEST(LevelSolver, PlayOutsAreRepeatableAndCarefulPlayWinsMoreOften) {
    LevelConfig level = LevelText::Level(
        {"RGBR", "GRBR", "BRGR"},
        {ColorName::LightGreen, ColorName::PastelRed, ColorName::SkyBlue, ColorName::PastelRed});
    SolverOptions options;
    options.playouts = 400;
    LevelSolution first = LevelSolver(level, options).Solve();
    LevelSolution again = LevelSolver(level, options).Solve();
    EXPECT_EQ(first.randomWinShare, again.randomWinShare);
    EXPECT_EQ(first.carefulWinShare, again.carefulWinShare);
    EXPECT_EQ(first.playouts, 400);
    EXPECT_GT(first.carefulWinShare, first.randomWinShare);
    EXPECT_GT(first.randomWinShare, 0.0);
    EXPECT_LE(first.carefulWinShare, 1.0);
    options.playouts = 0;
    LevelSolution none = LevelSolver(level, options).Solve();
    EXPECT_EQ(none.randomWinShare, 0.0);
    EXPECT_EQ(none.playouts, 0);
}

TEST(LevelSolver, AStateLimitLeavesTheAnswerUndecided) {
    // Too few orange passengers for the last car, which the solver only looks at once the red
    // one has left: the taps before that have to be tried.
    LevelConfig level = LevelText::Level(
        {"RRRGGGBBBYYYOOG"}, {ColorName::PastelRed, ColorName::LightGreen, ColorName::SkyBlue,
                              ColorName::Yellow, ColorName::Orange});
    LevelSolution full = LevelSolver(level).Solve();
    EXPECT_TRUE(full.decided);
    EXPECT_FALSE(full.winnable);
    EXPECT_GT(full.statesExplored, 1u);
    SolverOptions options;
    options.stateLimit = 1;
    LevelSolution limited = LevelSolver(level, options).Solve();
    EXPECT_FALSE(limited.decided);
    EXPECT_FALSE(limited.winnable);
}

TEST(LevelSolver, AFaultyRecordGivesItsFault) {
    LevelConfig level = LevelText::Level({"RR"}, {ColorName::PastelRed});
    level.personList.emplace_back(ColorName::PastelRed, 0, 0);
    LevelSolver solver(level);
    LevelSolution solution = solver.Solve();
    EXPECT_EQ(solution.error,
              "personList[2]: the passenger at (0, 0) stands on the cell of "
              "personList[0]");
    EXPECT_FALSE(solution.decided);
    EXPECT_EQ(solver.Board(), nullptr);
    EXPECT_FALSE(solver.CanWinFrom(SolverState{}));
}

TEST(LevelSolver, JudgesAMomentAfterAPowerup) {
    // Two red passengers are free, the third is buried behind three green ones: with three slots
    // the line fills first. Sending the buried one straight into the car, as Pass does, saves it.
    LevelConfig level = LevelText::Level({"G#R", "G#R", "G##", "R##"},
                                         {ColorName::PastelRed, ColorName::LightGreen});
    SolverOptions options;
    options.waitingSlots = 3;
    LevelSolver solver(level, options);
    const SolverBoard& board = *solver.Board();
    EXPECT_FALSE(solver.CanWinFrom(board.Start()));
    EXPECT_TRUE(solver.CanWinFrom(board.Tap(board.Start(), {3, 0})));
}

}  // namespace
