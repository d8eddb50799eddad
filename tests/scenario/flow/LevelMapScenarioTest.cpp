#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/prefs/Prefs.h"
#include "game/meta/LevelNode.h"
#include "game/persistence/PlayerPrefsManager.h"
#include "game/qa/LevelMapTapPoint.h"
#include "tests/scenario/flow/FlowWorld.h"

namespace {

// Twelve easy levels for a player whose highest unlocked level is 8, on the main menu: the map
// centred on level 8 through the game's own level camera, taps sent through the input system.
class LevelMapScenarioTest : public testing::Test {
protected:
    LevelMapScenarioTest()
        : world(Levels(), [] {
              engine::Prefs::Current().SetInt("LevelIndex", 7);
              engine::Prefs::Current().SetInt("Level01_TutorialComplete", 1);
          }) {}

    static std::vector<LevelConfig> Levels() {
        std::vector<LevelConfig> levels;
        for (int i = 0; i < 12; ++i) {
            levels.push_back(FlowWorld::Easy('R', i % 4 + 1));
        }
        return levels;
    }

    void SetUp() override {
        ASSERT_GT(world.FramesUntil([&] { return world.game().HasCompletedInitialization(); }), 0);
        ASSERT_TRUE(world.ui()->IsMainMenuShown());
        // The fade from black has cleared the screen.
        ASSERT_GT(world.FramesUntil([&] { return !world.ui()->IsFadeShown(); }), 0);
    }

    engine::Vector2 PointOf(int level) {
        std::string why;
        std::optional<engine::Vector2> point = LevelMapTapPoint::Find(level, why);
        EXPECT_TRUE(point.has_value()) << why;
        return point.value_or(engine::Vector2(-1.0f));
    }

    // Presses on the node, moves the finger by `travel` over a few frames, releases there.
    void PressAndRelease(int level, engine::Vector2 travel) {
        const engine::Vector2 from = PointOf(level);
        engine::InputSystem& input = engine::InputSystem::Current();
        input.InjectPress(from);
        world.Frames(1);
        for (int step = 1; step <= 4; ++step) {
            input.InjectMove(from + travel * (static_cast<float>(step) / 4.0f));
            world.Frames(1);
        }
        input.InjectRelease(from + travel);
        world.Frames(1);
    }

    FlowWorld world;
};

struct ReleaseCase {
    engine::Vector2 travel;
    bool selects;
};

class LevelMapReleaseTest : public LevelMapScenarioTest,
                            public testing::WithParamInterface<ReleaseCase> {};

TEST_P(LevelMapReleaseTest, APressReleasedUnder75PixelsAwaySelectsTheNode) {
    const ReleaseCase& c = GetParam();
    ASSERT_EQ(world.Values("selected"), std::vector<int>{8});
    PressAndRelease(7, c.travel);
    EXPECT_EQ(world.map()->GetCurrentSelectedNode()->GetNodeIndex(), c.selects ? 7 : 8);
    EXPECT_EQ(PlayerPrefsManager::GetSelectedLevelNumber(), c.selects ? 7 : 8);
    EXPECT_EQ(world.Values("selected"), c.selects ? (std::vector<int>{8, 7}) : std::vector<int>{8});
}

INSTANTIATE_TEST_SUITE_P(
    Travel, LevelMapReleaseTest,
    testing::Values(ReleaseCase{{0.0f, 0.0f}, true}, ReleaseCase{{0.0f, 74.0f}, true},
                    ReleaseCase{{-74.0f, 0.0f}, true}, ReleaseCase{{0.0f, 75.0f}, false},
                    ReleaseCase{{75.0f, 0.0f}, false}, ReleaseCase{{0.0f, -200.0f}, false}));

TEST_F(LevelMapScenarioTest, TheSelectionLandsOnTheReleaseFrame) {
    const engine::Vector2 at = PointOf(7);
    // Level 6 lies under the play button: the button takes that tap.
    std::string why;
    EXPECT_FALSE(LevelMapTapPoint::Find(6, why).has_value());
    EXPECT_EQ(why, "level 6 is under the interface");
    engine::InputSystem::Current().InjectPress(at);
    world.Frames(1);
    EXPECT_EQ(world.Values("selected"), std::vector<int>{8});
    engine::InputSystem::Current().InjectRelease(at);
    world.Frames(1);
    EXPECT_EQ(world.Values("selected"), (std::vector<int>{8, 7}));
    EXPECT_EQ(world.FrameOf("selected", 1), FlowWorld::Now());
}

TEST_F(LevelMapScenarioTest, ALockedNodeTakesNoTapAndThePickedLevelIsPlayed) {
    engine::InputSystem::Current().InjectTap(PointOf(9));
    world.Frames(1);
    EXPECT_EQ(world.map()->GetCurrentSelectedNode()->GetNodeIndex(), 8);

    engine::InputSystem::Current().InjectTap(PointOf(7));
    world.Frames(1);
    EXPECT_EQ(world.Values("selected"), (std::vector<int>{8, 7}));
    ASSERT_TRUE(world.TapUi("Menu_OnPlayButton"));
    ASSERT_TRUE(world.UntilPlayable());
    EXPECT_EQ(world.game().GetCurrentLevelIndex(), 6);
    EXPECT_TRUE(world.map()->IsDragDisabled());
}

// Dragging the finger down the screen carries the map down with it: the level camera climbs
// the path, and the press that began on a node selects nothing.
TEST_F(LevelMapScenarioTest, ADragThatBeginsOnANodeScrollsInsteadOfSelecting) {
    const float before = world.game().GetLevelCamTransform()->localPosition().z;
    PressAndRelease(8, {0.0f, -300.0f});
    world.Seconds(0.3f);
    EXPECT_GT(world.game().GetLevelCamTransform()->localPosition().z, before + 1.0f);
    EXPECT_EQ(world.Values("selected"), std::vector<int>{8});
}

}  // namespace
