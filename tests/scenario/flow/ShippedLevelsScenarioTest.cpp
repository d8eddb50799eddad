#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "game/board/LevelListLoader.h"
#include "game/board/LevelSolver.h"
#include "game/flow/Powerup.h"
#include "game/persistence/PlayerPrefsManager.h"
#include "tests/scenario/flow/FlowWorld.h"

namespace {

// The shipped level of that number is won in the real game, tap by tap, with the shortest win
// the solver finds; every tap waits until the board and the cars have come to rest. Frames step
// the clock by `step` seconds. A level that opens a powerup plays with its tutorial done, as the
// solver's taps know no tutorial.
void PlaySolversWin(int number, double step) {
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
        for (int i = 0; i < PowerupCount; ++i) {
            engine::Prefs::Current().SetInt(
                PowerupName(static_cast<Powerup>(i)) + "_TutorialComplete", 1);
        }
    });
    world.SetStep(step);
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

class ShippedLevelsScenarioTest : public testing::TestWithParam<int> {};

TEST_P(ShippedLevelsScenarioTest, TheSolversWinPlaysOutAsAWin) {
    PlaySolversWin(GetParam(), 1.0 / 60.0);
}

INSTANTIATE_TEST_SUITE_P(FirstFive, ShippedLevelsScenarioTest, testing::Values(1, 2, 3, 4, 5));

// Five frames a second, as on software WebGL or a slow phone: walks and seat pops end within a
// frame or two, and every shipped level must still play out the same.
class ShippedLevelsAtFiveFramesASecond : public testing::TestWithParam<int> {};

TEST_P(ShippedLevelsAtFiveFramesASecond, TheSolversWinPlaysOutAsAWin) {
    PlaySolversWin(GetParam(), 0.2);
}

// Every level the game ships, however many there are.
std::vector<int> ShippedLevelNumbers() {
    std::vector<int> numbers;
    const int count = static_cast<int>(
        LevelListLoader::LoadFile(COASTER_SOURCE_DIR "/content/levels.json").levels.size());
    for (int number = 1; number <= count; ++number) {
        numbers.push_back(number);
    }
    return numbers;
}

INSTANTIATE_TEST_SUITE_P(Every, ShippedLevelsAtFiveFramesASecond,
                         testing::ValuesIn(ShippedLevelNumbers()));

}  // namespace
