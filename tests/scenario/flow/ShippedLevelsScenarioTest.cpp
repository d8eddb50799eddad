#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "game/board/LevelListLoader.h"
#include "game/board/LevelSolver.h"
#include "game/persistence/PlayerPrefsManager.h"
#include "tests/scenario/flow/FlowWorld.h"

namespace {

class ShippedLevelsScenarioTest : public testing::TestWithParam<int> {};

// Each of the first levels is won in the real game, tap by tap, with the shortest win the
// solver finds; every tap waits until the board and the cars have come to rest.
TEST_P(ShippedLevelsScenarioTest, TheSolversWinPlaysOutAsAWin) {
    const int number = GetParam();
    LevelListLoadResult shipped =
        LevelListLoader::LoadFile(COASTER_SOURCE_DIR "/content/levels.json");
    ASSERT_TRUE(shipped.Ok()) << shipped.errors.front();
    ASSERT_GE(static_cast<int>(shipped.levels.size()), number);
    LevelSolution solution =
        LevelSolver(shipped.levels[static_cast<std::size_t>(number - 1)]).Solve();
    ASSERT_TRUE(solution.winnable) << solution.error;

    FlowWorld world(shipped.levels, [number] {
        engine::Prefs::Current().SetInt("LevelIndex", number - 1);
        engine::Prefs::Current().SetInt("Level01_TutorialComplete", 1);
    });
    ASSERT_GT(world.FramesUntil([&] { return world.game().HasCompletedInitialization(); }), 0);
    if (number > 1) {
        ASSERT_TRUE(world.ui()->IsMainMenuShown());
        ASSERT_TRUE(world.SelectOnMap(number));
        world.ui()->Menu_OnPlayButton();
    }
    ASSERT_TRUE(world.UntilPlayable());
    ASSERT_EQ(world.game().GetCurrentLevelIndex(), number - 1);
    ASSERT_TRUE(world.Settled());

    for (const IntTuple& cell : solution.shortestWin) {
        ASSERT_EQ(world.Count("won"), 0) << "won before the last tap";
        ASSERT_EQ(world.Count("lost"), 0);
        world.TapAndSettle(cell.Item1, cell.Item2);
    }
    ASSERT_GT(world.FramesUntil([&] { return world.Count("won") > 0; }, 600), 0);
    EXPECT_EQ(world.Count("lost"), 0);
    ASSERT_TRUE(world.TapUi("normalRewardButton"));
    EXPECT_EQ(
        world.Count("full"),
        static_cast<int>(
            shipped.levels[static_cast<std::size_t>(number - 1)].vehicleColorSequence.size()));
    ASSERT_GT(world.FramesUntil([&] { return PlayerPrefsManager::GetLevelNumber() == 1; }), 0);
    EXPECT_EQ(PlayerPrefsManager::GetLevelIndex(), number);
}

INSTANTIATE_TEST_SUITE_P(FirstFive, ShippedLevelsScenarioTest, testing::Values(1, 2, 3, 4, 5));

}  // namespace
