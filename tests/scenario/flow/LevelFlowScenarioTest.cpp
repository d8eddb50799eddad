/*
 * Plays the level flow end to end in a FlowWorld: start-up, menu, level choice on the map, play,
 * win or loss, and the scene reload that follows. Each test builds a world from a level list and,
 * for a returning player, a function that fills the stored preferences, then steps frames until a
 * state is reached. Results are read from recorded events such as "play", "selected" and "won",
 * and from preferences that outlive the reload.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "game/persistence/PlayerPrefsManager.h"
#include "tests/scenario/flow/FlowWorld.h"

namespace {

using engine::Prefs;

// Level i gets i % 6 + 1 rows, so levels 1 to 6 have 1 to 6 rows and level 7 starts again at 1.
// Tests read rowCount to tell which level was loaded.
std::vector<LevelConfig> EasyLevels(int count) {
    std::vector<LevelConfig> levels;
    for (int i = 0; i < count; ++i) {
        levels.push_back(FlowWorld::Easy('R', i % 6 + 1));
    }
    return levels;
}

// A stored player: highest unlocked index, the level last picked on the map, first level done.
std::function<void()> Player(int levelIndex, int selectedNumber = 0) {
    // Captured by copy, as the function runs after Player has returned. LevelIndex counts from 0
    // but SelectedLevelNumber from 1; a selectedNumber of 0 stores no selection.
    return [=] {
        Prefs::Current().SetInt("LevelIndex", levelIndex);
        if (selectedNumber > 0) {
            Prefs::Current().SetInt("SelectedLevelNumber", selectedNumber);
        }
        Prefs::Current().SetInt("Level01_TutorialComplete", 1);
    };
}

// Ends with the reward tap, after which callers wait for the reload. A fatal assertion here leaves
// only this helper, so the calling test still carries on.
void WinEasyLevel(FlowWorld& world) {
    for (int col = 0; col < 3; ++col) {
        world.Tap(0, col);
    }
    ASSERT_GT(world.FramesUntil([&] { return world.Count("won") > 0; }), 0);
    ASSERT_TRUE(world.TapUi("normalRewardButton"));
}

// Runs until the scene has been reloaded and its start-up wait has finished again.
void UntilReloaded(FlowWorld& world) {
    // The flag is still true from the scene being left, so its fall has to be seen first; waiting
    // for true alone would accept the old scene.
    ASSERT_GT(world.FramesUntil([&] { return !world.game().HasCompletedInitialization(); }), 0);
    ASSERT_GT(world.FramesUntil([&] { return world.game().HasCompletedInitialization(); }), 0);
}

TEST(LevelFlowScenarioTest, ANewPlayerGoesStraightIntoTheFirstLevel) {
    FlowWorld world({FlowWorld::Easy('R', 1), FlowWorld::Easy('B', 2)});
    ASSERT_TRUE(world.UntilPlayable());
    EXPECT_EQ(world.Count("play"), 1);
    EXPECT_EQ(world.Values("selected"), std::vector<int>{1});
    EXPECT_EQ(world.game().GetCurrentLevelIndex(), 0);
    EXPECT_EQ(world.level()->GetCurrentLevel().rowCount, 1);
    EXPECT_TRUE(world.ui()->IsGamePanelShown());
    EXPECT_FALSE(world.ui()->IsMainMenuShown());
    EXPECT_TRUE(world.map()->IsDragDisabled());
    EXPECT_EQ(world.level()->GetInteractionState(), InteractionState::Tutorial);
}

TEST(LevelFlowScenarioTest, WinningTheUnlockedLevelUnlocksTheNextAndShowsTheMenu) {
    FlowWorld world(EasyLevels(3));
    ASSERT_TRUE(world.UntilPlayable());
    WinEasyLevel(world);
    UntilReloaded(world);
    EXPECT_EQ(PlayerPrefsManager::GetLevelIndex(), 1);
    EXPECT_EQ(PlayerPrefsManager::GetLevelNumber(), 1);
    EXPECT_EQ(world.game().GetCoins(), 800 + 500);
    EXPECT_TRUE(world.ui()->IsMainMenuShown());
    // Still 1, because the reload after a win stops at the menu, where level 2 waits for the play
    // button.
    EXPECT_EQ(world.Count("play"), 1);
    EXPECT_EQ(world.Values("selected").back(), 2);
    EXPECT_EQ(world.ui()->GetPlayButtonText(), "Play\nLevel 2");
    EXPECT_FALSE(world.map()->IsDragDisabled());
}

TEST(LevelFlowScenarioTest, AnOlderLevelPickedOnTheMapIsPlayedAndUnlocksNothing) {
    FlowWorld world(EasyLevels(8), Player(5));
    ASSERT_GT(world.FramesUntil([&] { return world.game().HasCompletedInitialization(); }), 0);
    ASSERT_TRUE(world.ui()->IsMainMenuShown());
    EXPECT_EQ(world.Count("play"), 0);
    EXPECT_EQ(world.Values("selected"), std::vector<int>{6});

    ASSERT_TRUE(world.SelectOnMap(3));
    EXPECT_EQ(PlayerPrefsManager::GetSelectedLevelNumber(), 3);
    world.ui()->Menu_OnPlayButton();
    ASSERT_TRUE(world.UntilPlayable());
    EXPECT_EQ(world.game().GetCurrentLevelIndex(), 2);
    EXPECT_EQ(world.level()->GetCurrentLevel().rowCount, 3);

    WinEasyLevel(world);
    UntilReloaded(world);
    // Winning level 3 leaves the unlocked index at 5, while GetLevelNumber still rises to 1 for
    // the win.
    EXPECT_EQ(PlayerPrefsManager::GetLevelIndex(), 5);
    EXPECT_EQ(PlayerPrefsManager::GetLevelNumber(), 1);
}

TEST(LevelFlowScenarioTest, RestartReplaysTheSameLevelWithoutTheMenu) {
    FlowWorld world(EasyLevels(5), Player(3));
    ASSERT_GT(world.FramesUntil([&] { return world.game().HasCompletedInitialization(); }), 0);
    ASSERT_TRUE(world.SelectOnMap(2));
    world.ui()->Menu_OnPlayButton();
    ASSERT_TRUE(world.UntilPlayable());
    ASSERT_EQ(world.game().GetCurrentLevelIndex(), 1);

    world.ui()->Gameplay_ReloadLevel();
    // Both values are stored before the scene goes: the reloaded scene has to play index 1 again
    // without the menu, although the highest unlocked index is 3.
    EXPECT_TRUE(PlayerPrefsManager::GetReloadFlag());
    EXPECT_EQ(PlayerPrefsManager::GetReloadLevelIndex(), 1);
    UntilReloaded(world);
    EXPECT_FALSE(world.ui()->IsMainMenuShown());
    EXPECT_TRUE(world.ui()->IsGamePanelShown());
    ASSERT_TRUE(world.UntilPlayable());
    EXPECT_EQ(world.Count("play"), 2);
    EXPECT_EQ(world.game().GetCurrentLevelIndex(), 1);
    EXPECT_EQ(world.level()->GetCurrentLevel().rowCount, 2);
    EXPECT_FALSE(PlayerPrefsManager::GetReloadFlag());
    EXPECT_EQ(PlayerPrefsManager::GetLevelIndex(), 3);
}

TEST(LevelFlowScenarioTest, LeavingTheLostFirstLevelStartsItAgainAtOnce) {
    // None of the five blue passengers can board the red car, so they fill the waiting line and
    // lose the level. The tutorial is stored as done below because it would refuse them.
    std::vector<LevelConfig> levels{LevelText::Level({"BBBBB"}, {ColorName::PastelRed}),
                                    FlowWorld::Easy('R', 2)};
    FlowWorld world(levels, [] { Prefs::Current().SetInt("Level01_TutorialComplete", 1); });
    ASSERT_TRUE(world.UntilPlayable());
    std::vector<std::int64_t> reached;
    for (int col = 0; col < 5; ++col) {
        Person* person = world.level()->GetGrid()->GetNode(0, col)->GetPerson();
        ASSERT_NE(person, nullptr);
        person->OnReachedEnd.Subscribe([&](Person*) { reached.push_back(FlowWorld::Now()); });
        world.Tap(0, col);
    }
    ASSERT_GT(world.FramesUntil([&] { return world.Count("lost") > 0; }), 0);
    ASSERT_EQ(reached.size(), 5u);
    EXPECT_EQ(world.FrameOf("lost") - reached.back(), 30) << "0.5 s after the last slot filled";
    ASSERT_TRUE(world.TapUi("normalContinueLevelButton"));

    UntilReloaded(world);
    ASSERT_TRUE(world.UntilPlayable());
    EXPECT_EQ(world.Count("play"), 2);
    EXPECT_EQ(world.game().GetCurrentLevelIndex(), 0);
    EXPECT_EQ(PlayerPrefsManager::GetLevelIndex(), 0);
    EXPECT_EQ(PlayerPrefsManager::GetLevelNumber(), 0);
    EXPECT_EQ(world.game().GetCoins(), 800);
}

TEST(LevelFlowScenarioTest, ASecondReloadDuringTheStartupWaitRunsNoSecondWait) {
    FlowWorld world(EasyLevels(3));
    ASSERT_TRUE(world.UntilPlayable());
    // The first reload starts the wait and the second arrives while it runs. A second wait would
    // end in a play of its own; the five seconds give it time to show, and the count stays at 2:
    // the first start plus one for both reloads.
    world.game().ReloadScene(false);
    ASSERT_TRUE(world.game().IsStartupWaitRunning());
    world.game().ReloadScene(false);
    ASSERT_TRUE(world.UntilPlayable());
    world.Seconds(5.0f);
    EXPECT_EQ(world.Count("play"), 2);
    EXPECT_FALSE(world.game().IsStartupWaitRunning());
}

TEST(LevelFlowScenarioTest, AStoredSelectionPastTheLevelListPlaysTheLastLevel) {
    // Three levels end at index 2, so the unlocked index 3 and the selected number 9 both lie past
    // the list. Play falls back to index 2, with its 3 rows.
    FlowWorld world(EasyLevels(3), Player(3, 9));
    ASSERT_GT(world.FramesUntil([&] { return world.game().HasCompletedInitialization(); }), 0);
    EXPECT_TRUE(world.Values("selected").empty()) << "every level is done: the map selects none";
    world.ui()->Menu_OnPlayButton();
    ASSERT_TRUE(world.UntilPlayable());
    EXPECT_EQ(world.game().GetCurrentLevelIndex(), 2);
    EXPECT_EQ(world.level()->GetCurrentLevel().rowCount, 3);
}

class PowerupGateScenarioTest : public testing::TestWithParam<int> {};

// Level 10 unlocks Pass on first play; level 11 unlocks it too on a device where it is still
// locked. Either way the player gets two units, and using both turns the button to the ad face
// when the coins cannot buy one.
TEST_P(PowerupGateScenarioTest, ReachingTheGateUnlocksPassWithTwoUnits) {
    const int levelIndex = GetParam();
    // Pass's guided first use is the tutorial scenarios' subject; this player has had it.
    FlowWorld world(EasyLevels(12), [levelIndex] {
        // Player only builds the function, hence the second pair of brackets. Index 9 goes with
        // selected number 10.
        Player(levelIndex, levelIndex + 1)();
        Prefs::Current().SetInt("Pass_TutorialComplete", 1);
    });

    ASSERT_GT(world.FramesUntil([&] { return world.game().HasCompletedInitialization(); }), 0);
    // Pass is still locked on the menu: it opens when the level is played.
    EXPECT_FALSE(world.game().IsPowerupAvailable(Powerup::Pass));
    world.ui()->Menu_OnPlayButton();
    ASSERT_TRUE(world.UntilPlayable());
    EXPECT_TRUE(world.game().IsPowerupAvailable(Powerup::Pass));
    EXPECT_EQ(world.game().GetPowerupCount(Powerup::Pass), 2);
    EXPECT_EQ(world.ui()->GetPowerButtonState(Powerup::Pass), PowerupButtonState::Normal);
    EXPECT_FALSE(world.game().IsPowerupAvailable(Powerup::Slots));

    // Each round selects Pass, which enters Powerup, and taps a front-row passenger, which spends
    // a unit and returns to Gameplay. Two rounds take the count from 2 to 0.
    for (int col : {0, 1}) {
        world.game().PowerUpSelected(Powerup::Pass);
        EXPECT_EQ(world.level()->GetInteractionState(), InteractionState::Powerup);
        world.Tap(0, col);
        EXPECT_EQ(world.level()->GetInteractionState(), InteractionState::Gameplay);
    }
    EXPECT_EQ(world.game().GetPowerupCount(Powerup::Pass), 0);
    EXPECT_EQ(world.ui()->GetPowerButtonState(Powerup::Pass), PowerupButtonState::Rewarded);
    world.game().PowerUpSelected(Powerup::Pass);
    EXPECT_EQ(world.level()->GetInteractionState(), InteractionState::Gameplay);
}

// The parameters are level indexes: 9 and 10 are levels 10 and 11.
INSTANTIATE_TEST_SUITE_P(Gates, PowerupGateScenarioTest, testing::Values(9, 10));

TEST(LevelFlowScenarioTest, SlotsAddThreeWaitingSlotsAndSpendOneUnit) {
    FlowWorld world(EasyLevels(2), [] {
        Prefs::Current().SetInt("Level01_TutorialComplete", 1);
        Prefs::Current().SetInt("Slots_Count", 1);
    });
    ASSERT_TRUE(world.UntilPlayable());
    const int before = world.line()->GetActiveNodeCount();
    // Slots acts on the selection itself, with no tap on the board. Comparing with the earlier
    // count keeps the test independent of the scene's initial slots.
    world.game().PowerUpSelected(Powerup::Slots);
    EXPECT_EQ(world.line()->GetActiveNodeCount(), before + 3);
    EXPECT_EQ(world.game().GetPowerupCount(Powerup::Slots), 0);
}

}  // namespace
