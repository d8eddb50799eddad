/*
 * Checks that playing levels out on several threads returns, in input order, the same random and
 * careful win shares as a LevelSolver run alone on each level. The lone runs come first and serve
 * as the expected figures for every thread count.
 */
#include <gtest/gtest.h>

#include <random>

#include "RandomLevels.h"
#include "engine/core/Log.h"
#include "game/board/LevelSolver.h"
#include "game/board/ParallelPlayouts.h"

namespace {

// However many threads share the levels, each level gets the figures one solver alone gives it.
TEST(ParallelPlayouts, GiveEveryLevelItsOwnFiguresWhateverTheThreadCount) {
    engine::LogCapture quiet;
    // The fixed seed repeats the same levels from run to run, though std::shuffle in
    // MakeRandomLevel may order cells differently under another standard library.
    std::mt19937 random(4242);
    std::vector<LevelConfig> levels;
    for (int i = 0; i < 24; ++i) {
        levels.push_back(MakeRandomLevel(random, 6));
    }
    // A record that cannot be played out keeps zero shares and does not stop the others.
    levels[5].vehicleColorSequence.clear();
    // These point into levels, so that vector must not grow from here on.
    std::vector<const LevelConfig*> pointers;
    for (const LevelConfig& level : levels) {
        pointers.push_back(&level);
    }
    SolverOptions options;
    options.waitingSlots = 3;
    options.playouts = 200;
    options.seed = 9;

    std::vector<ParallelPlayouts::Shares> alone;
    for (const LevelConfig& level : levels) {
        LevelSolution solution = LevelSolver(level, options).Solve();
        alone.push_back({solution.randomWinShare, solution.carefulWinShare});
    }
    EXPECT_EQ(alone[5].random, 0.0);
    int won = 0;
    for (const auto& shares : alone) {
        won += shares.careful > 0.0 ? 1 : 0;
    }
    EXPECT_GT(won, 5) << "the levels should not all be lost";

    // The last count exceeds the 24 levels, so threads outnumber the work.
    for (unsigned threads : {1u, 2u, 3u, 8u, 40u}) {
        std::vector<ParallelPlayouts::Shares> shared =
            ParallelPlayouts::Run(pointers, options, threads);
        ASSERT_EQ(shared.size(), levels.size());
        for (std::size_t i = 0; i < levels.size(); ++i) {
            // Compared without a tolerance: sharing the work must not change even the last bit.
            EXPECT_EQ(shared[i].random, alone[i].random) << threads << " threads, level " << i;
            EXPECT_EQ(shared[i].careful, alone[i].careful) << threads << " threads, level " << i;
        }
    }
}

TEST(ParallelPlayouts, NoLevelsGiveNoFigures) {
    EXPECT_TRUE(ParallelPlayouts::Run({}, SolverOptions{}, 0).empty());
}

}  // namespace
