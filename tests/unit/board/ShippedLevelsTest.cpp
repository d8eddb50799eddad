/*
 * Tests the level, colour and scene files under content/ as data, by loading them through the
 * game's own loaders and solving the levels. The suite loads the files once into static members
 * that the tests share, and each test checks that the load succeeded before it relies on the
 * levels or colours. Most tests then run LevelSolver with the starting waiting line from
 * scene.json, either to prove that a level can be won or to compare how often careful playouts win
 * it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "game/board/ColorsConfigLoader.h"
#include "game/board/LevelContentRules.h"
#include "game/board/LevelListLoader.h"
#include "game/board/LevelSolver.h"
#include "game/flow/AppConstants.h"
#include "game/presentation/SceneSettingsLoader.h"

namespace {

const std::string ContentDir = std::string(COASTER_SOURCE_DIR) + "/content/";

class ShippedLevels : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. A failed load is only stored here, and the
    // tests report it through Ok().
    static void SetUpTestSuite() {
        levels = new LevelListLoadResult(LevelListLoader::LoadFile(ContentDir + "levels.json"));
        colors =
            new ColorsConfigLoadResult(ColorsConfigLoader::LoadFile(ContentDir + "colors.json"));
        SceneSettingsLoadResult scene = SceneSettingsLoader::LoadFile(ContentDir + "scene.json");
        // A scene that fails to load leaves 0 slots, which the test of every level rejects before
        // solving.
        waitingSlots = scene.Ok() ? scene.settings.waitingLine.initialSlots : 0;
    }
    static void TearDownTestSuite() {
        delete levels;
        delete colors;
    }
    // Takes the level number counted from 1, so Level(8) reads index 7. A number outside the list
    // makes at() throw.
    static const LevelConfig& Level(int number) { return levels->levels.at(number - 1); }

    // The line the game starts every level with.
    static SolverOptions Options(std::int32_t playouts) {
        SolverOptions options;
        options.waitingSlots = waitingSlots;
        options.playouts = playouts;
        return options;
    }

    static LevelListLoadResult* levels;
    static ColorsConfigLoadResult* colors;
    static std::int32_t waitingSlots;
};

LevelListLoadResult* ShippedLevels::levels = nullptr;
ColorsConfigLoadResult* ShippedLevels::colors = nullptr;
std::int32_t ShippedLevels::waitingSlots = 0;

TEST_F(ShippedLevels, TheColourTableGivesEveryColour) {
    ASSERT_TRUE(colors->Ok()) << colors->errors.front();
    // Starts at 1, so the colour with value 0 needs no entry in the table.
    for (int c = 1; c < ColorNameCount; ++c) {
        EXPECT_TRUE(colors->config.Contains(static_cast<ColorName>(c)))
            << NameOf(static_cast<ColorName>(c));
    }
}

TEST_F(ShippedLevels, EveryLevelKeepsTheContentRulesAndCanBeWon) {
    ASSERT_TRUE(levels->Ok()) << levels->errors.front();
    ASSERT_GE(levels->levels.size(), 60u);
    ASSERT_GT(waitingSlots, 0) << "content/scene.json does not load";
    for (std::size_t i = 0; i < levels->levels.size(); ++i) {
        int number = static_cast<int>(i) + 1;
        const LevelConfig& level = levels->levels[i];
        // Broken rules are reported without stopping, so one run lists them for level after level;
        // the ASSERT checks below end the whole test at the first failure.
        for (const std::string& problem : LevelContentRules::Check(level, number, colors->config)) {
            ADD_FAILURE() << "level " << number << ": " << problem;
        }
        // Winnability comes from the search, so no playouts are asked for.
        LevelSolver solver(level, Options(0));
        LevelSolution solution = solver.Solve();
        ASSERT_TRUE(solution.error.empty()) << "level " << number << ": " << solution.error;
        EXPECT_TRUE(solution.decided) << "level " << number;
        EXPECT_TRUE(solution.winnable) << "level " << number;
        // Replays the solver's shortest win tap by tap on the board. Each tap must be movable in
        // the state just before it, and the last one must leave the level won.
        SolverState state = solver.Board()->Start();
        for (IntTuple tap : solution.shortestWin) {
            ASSERT_TRUE(solver.Board()->MovableMask(state).Test(tap.Item1, tap.Item2));
            state = solver.Board()->Tap(state, tap);
        }
        EXPECT_TRUE(state.won) << "level " << number;
    }
}

TEST_F(ShippedLevels, SpawnersArriveAtLevelEight) {
    ASSERT_TRUE(levels->Ok());
    for (int number = 1; number < 8; ++number) {
        EXPECT_TRUE(Level(number).spawnerNodesList.empty()) << "level " << number;
    }
    EXPECT_FALSE(Level(8).spawnerNodesList.empty());
}

// Each powerup is first used on a level that gives the player room to learn it: easier, by the
// difficulty figure, than the levels on either side.
TEST_F(ShippedLevels, ThePowerupLevelsAreBreathers) {
    ASSERT_TRUE(levels->Ok());
    auto carefulWins = [](const LevelConfig& level) {
        return LevelSolver(level, Options(1000)).Solve().carefulWinShare;
    };
    for (int number : AppConstants::DefaultPowerupLevelGates) {
        // Both neighbours are read, so a gate on the first or the last level would throw in
        // Level().
        double share = carefulWins(Level(number));
        EXPECT_GT(share, carefulWins(Level(number - 1))) << "level " << number;
        EXPECT_GT(share, carefulWins(Level(number + 1))) << "level " << number;
    }
}

// The Pass tutorial of level 10 sends one passenger of the first car's colour into the car.
TEST_F(ShippedLevels, LevelTenStaysWinnableWhicheverPassengerThePassTutorialSends) {
    ASSERT_TRUE(levels->Ok());
    const LevelConfig& level = Level(10);
    LevelSolver solver(level, Options(0));
    // Borrowed from the solver, which has to outlive this reference.
    const SolverBoard& board = *solver.Board();
    SolverState start = board.Start();
    int candidates = 0;
    for (int r = 0; r < level.rowCount; ++r) {
        for (int c = 0; c < level.colCount; ++c) {
            // Matches on colour alone, so passengers who could not yet walk out are tried too.
            if (board.ColorAt(start, {r, c}) == level.vehicleColorSequence.front()) {
                ++candidates;
                EXPECT_TRUE(solver.CanWinFrom(board.Tap(start, {r, c}))) << r << "," << c;
            }
        }
    }
    // Without a match the loops would check nothing and the test would pass emptily.
    EXPECT_GT(candidates, 0);
}

// The Swap tutorial of level 35 lets the player exchange any two passengers at the start.
TEST_F(ShippedLevels, LevelThirtyFiveStaysWinnableWhateverTheSwapTutorialExchanges) {
    ASSERT_TRUE(levels->Ok());
    // A copy, because the swaps below write into the level and the loaded list is shared by the
    // whole suite.
    LevelConfig level = Level(35);
    // Points at the colours inside level, so its lists must not be resized while these are in use.
    std::vector<ColorName*> standing;
    for (PersonElement& person : level.personList) {
        standing.push_back(&person.personColorName);
    }
    for (SpawnerNode& spawner : level.spawnerNodesList) {
        // A spawner sends its queue from the front, so only that passenger stands on the board at
        // the start.
        if (!spawner.personList.empty()) {
            standing.push_back(&spawner.personList.front());
        }
    }
    for (std::size_t a = 0; a < standing.size(); ++a) {
        for (std::size_t b = a + 1; b < standing.size(); ++b) {
            // Exchanging equal colours gives the same level again, so the solve is skipped.
            if (*standing[a] == *standing[b]) {
                continue;
            }
            std::swap(*standing[a], *standing[b]);
            EXPECT_TRUE(LevelSolver(level, Options(0)).Solve().winnable) << a << " with " << b;
            // Undoes the exchange so that the next pair starts from the shipped layout and
            // exchanges do not pile up.
            std::swap(*standing[a], *standing[b]);
        }
    }
}

}  // namespace
