/*
 * Checks which levels a stored index unlocks and selects, what a tap returns and raises, and how
 * far a drag moves the level camera. Build is the shared entry: it stores the index, makes the
 * game and the map, and gathers selection events in a vector the tests compare. The drag tests add
 * a downward camera and a controller that is given two virtual cameras, then feed hand-made
 * touches to HandleDrag and read the level camera's z some frames later. They call Build, then
 * pass in the camera and drag settings, before the first touch.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Transform.h"
#include "engine/input/TouchState.h"
#include "engine/math/Quaternion.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "game/flow/GameManager.h"
#include "game/meta/LevelScroller.h"
#include "game/presentation/VirtualCameraController.h"
#include "tests/unit/flow/FlowFixture.h"

namespace {

using State = LevelScroller::LevelNodeState;

class LevelScrollerTest : public FlowFixture {
protected:
    // The order matters: the index is stored before the game and map exist, so they can read it
    // from the start, and the subscription comes before InitializeLevelMap, because the initial
    // selection is raised during that call and would otherwise be lost.
    LevelScroller& Build(int totalLevels, int storedIndex) {
        engine::Prefs::Current().SetInt("LevelIndex", storedIndex);
        game = &MakeGame();
        LevelScroller& map = Make<LevelScroller>("LevelMap");
        selections = LevelScroller::OnLevelSelected.Subscribe(
            [this](int number) { selected.push_back(number); });
        Frames(1);
        map.InitializeLevelMap(totalLevels);
        return map;
    }

    GameManager* game = nullptr;
    std::vector<int> selected;
    // Keeps the subscription alive for the length of the test; its callback captures this and
    // writes to the vector above.
    engine::ScopedConnection selections;
};

// One map and its expected shape. Blocks hold ten levels, so 25 levels need 3 blocks with 5 nodes
// showing in the last, while 10 levels fill a single block completely.
struct MapCase {
    int levels;
    int storedIndex;
    int blocks;
    int lastBlockShown;
    int selectedLevel;  // 0: none
};

class LevelMapBuildTest : public LevelScrollerTest, public testing::WithParamInterface<MapCase> {};

TEST_P(LevelMapBuildTest, UnlocksUpToTheStoredLevelAndSelectsIt) {
    const MapCase& c = GetParam();
    LevelScroller& map = Build(c.levels, c.storedIndex);
    const auto& blocks = map.GetLevelBlocks();
    ASSERT_EQ(static_cast<int>(blocks.size()), c.blocks);
    // A block may hold more nodes than it has levels for, so the active ones are counted rather
    // than the size of the node list.
    int shownInLast = 0;
    for (const auto& node : blocks.back().levelNodes) {
        shownInLast += node.object->activeSelf() ? 1 : 0;
    }
    EXPECT_EQ(shownInLast, c.lastBlockShown);
    // The connection leads on to a following block, so the last one hides it; with a single block,
    // front and back are the same and the check below must be skipped.
    EXPECT_FALSE(blocks.back().connectionSection->activeSelf());
    if (blocks.size() > 1) {
        EXPECT_TRUE(blocks.front().connectionSection->activeSelf());
    }
    EXPECT_EQ(blocks.back().levelRangeUpper, c.levels);

    for (int n = 1; n <= c.levels; ++n) {
        const LevelScroller::LevelNode* node = map.FindNode(n);
        ASSERT_NE(node, nullptr) << n;
        // Levels count from 1 and the stored index from 0: index 4 unlocks levels 1 to 5 and
        // selects 5. Comparing n - 1 with the index, instead of n with index + 1, avoids overflow
        // when the index is INT32_MAX.
        EXPECT_EQ(node->state, n - 1 <= c.storedIndex ? State::Unlocked : State::Locked) << n;
        EXPECT_EQ(node->selected, n == c.selectedLevel) << n;
    }
    // An index at or past the level count, such as 25 of 25, unlocks the whole map but matches no
    // node, so nothing is selected and no event is raised.
    if (c.selectedLevel == 0) {
        EXPECT_TRUE(selected.empty());
        EXPECT_EQ(map.GetCurrentSelectedNode(), nullptr);
    } else {
        EXPECT_EQ(selected, std::vector<int>{c.selectedLevel});
        ASSERT_NE(map.GetCurrentSelectedNode(), nullptr);
        EXPECT_EQ(map.GetCurrentSelectedNode()->nodeLevelIndex, c.selectedLevel);
    }
}

INSTANTIATE_TEST_SUITE_P(Maps, LevelMapBuildTest,
                         testing::Values(MapCase{25, 0, 3, 5, 1}, MapCase{12, 4, 2, 2, 5},
                                         MapCase{25, 25, 3, 5, 0}, MapCase{10, 9, 1, 10, 10},
                                         // the largest index a store can hold
                                         MapCase{25, INT32_MAX, 3, 5, 0}));

TEST_F(LevelScrollerTest, TheLimitsSpanTheFirstStartAndTheLastEnd) {
    LevelScroller& map = Build(25, 0);
    EXPECT_NEAR(map.GetLowerLimit(), 0.0f, 1e-4f);
    // 25 levels make three blocks, each 25 units long, so the end lies at 75; the equal level
    // count is a coincidence.
    EXPECT_NEAR(map.GetUpperLimit(), 3.0f * 25.0f, 1e-4f);
}

TEST_F(LevelScrollerTest, TapsSelectUnlockedNodesOnly) {
    LevelScroller& map = Build(20, 4);
    // Drops the event that building raised for level 5, leaving just those caused by the taps
    // below.
    selected.clear();
    // The result tells whether the node exists, not whether it was selected: 9 is locked and gives
    // true without an event, while 21 lies beyond the 20 levels and gives false.
    EXPECT_TRUE(map.HandleNodeSelect(9));
    EXPECT_TRUE(selected.empty());
    EXPECT_TRUE(map.HandleNodeSelect(3));
    // A second tap on the selected node raises the event again, hence two 3s below.
    EXPECT_TRUE(map.HandleNodeSelect(3));
    EXPECT_EQ(selected, (std::vector<int>{3, 3}));
    EXPECT_TRUE(map.FindNode(3)->selected);
    EXPECT_FALSE(map.FindNode(5)->selected);
    EXPECT_FALSE(map.HandleNodeSelect(21));
}

// A level camera looking straight down, so a drag along the screen's height is a move along z.
class LevelMapDragTest : public LevelScrollerTest {
protected:
    void SetUp() override {
        LevelScrollerTest::SetUp();
        engine::GameObject& eye = engine::GameObject::Create("Main Camera");
        eye.transform().SetPosition({0.0f, 10.0f, 0.0f});
        eye.transform().SetRotation(engine::Quaternions::Euler(90.0f, 0.0f, 0.0f));
        camera = &eye.AddComponent<engine::Camera>();
        camera->SetPixelSize(540, 960);
        engine::GameObject& rig = engine::GameObject::Create("LevelCameraRig");
        engine::GameObject& level = engine::GameObject::Create("LevelCamera", &rig.transform());
        levelCamera = &level.AddComponent<engine::VirtualCamera>();
        // This local hides the fixture's GameManager pointer of the same name, which stays null
        // until Build runs.
        engine::GameObject& game = engine::GameObject::Create("Cameras");
        game.AddComponent<engine::VirtualCamera>();
        auto& controller = game.AddComponent<VirtualCameraController>();
        controller.SetCameras(game.GetComponent<engine::VirtualCamera>(), levelCamera);
    }

    static engine::TouchState Touch(engine::TouchPhase phase, engine::Vector2 at,
                                    engine::Vector2 start) {
        engine::TouchState touch;
        touch.phase = phase;
        touch.position = at;
        touch.startPosition = start;
        return touch;
    }

    float LevelCameraZ() const { return levelCamera->transform().localPosition().z; }

    engine::Camera* camera = nullptr;
    engine::VirtualCamera* levelCamera = nullptr;
};

TEST_F(LevelMapDragTest, ADragMovesTheLevelCameraFromWhereTheTouchBegan) {
    LevelScroller& map = Build(30, 0);
    map.SetMainCamera(camera);
    map.SetDragSettings(1.0f, 10.0f);
    const float before = LevelCameraZ();
    // World z covered by 100 pixels at depth 10, the camera's height above y 0. Measuring it
    // through the camera keeps the test free of the field of view.
    const float screenToWorld = camera->ScreenToWorldPoint({0.0f, 100.0f, 10.0f}).z -
                                camera->ScreenToWorldPoint({0.0f, 0.0f, 10.0f}).z;
    ASSERT_NE(screenToWorld, 0.0f);

    // The touch runs from y 500 to 300. Start minus current is 200 pixels, twice the measured 100,
    // so at speed 1 the camera moves by 2 * screenToWorld.
    map.HandleDrag(Touch(engine::TouchPhase::Moved, {270.0f, 300.0f}, {270.0f, 500.0f}));
    Frames(12);
    EXPECT_NEAR(LevelCameraZ() - before, 2.0f * screenToWorld, 1e-3f);
    EXPECT_EQ(map.GetLastScreenPosition(), engine::Vector2(270.0f, 300.0f));

    map.HandleDrag(Touch(engine::TouchPhase::Ended, {270.0f, 300.0f}, {270.0f, 500.0f}));
    // Ending the touch puts the last position back to (-1, -1), the mark for no touch in progress.
    EXPECT_EQ(map.GetLastScreenPosition(), engine::Vector2(-1.0f, -1.0f));

    map.SetDisableDragBool(true);
    const float held = LevelCameraZ();
    // Again 200 pixels long, so the camera would visibly move if the disabled flag were ignored.
    map.HandleDrag(Touch(engine::TouchPhase::Moved, {270.0f, 100.0f}, {270.0f, 300.0f}));
    Frames(12);
    EXPECT_FLOAT_EQ(LevelCameraZ(), held);
}

TEST_F(LevelMapDragTest, TheLevelCameraStopsAtTheMapsEnds) {
    LevelScroller& map = Build(10, 0);
    map.SetMainCamera(camera);
    map.SetDragSettings(50.0f, 10.0f);
    // The two passes pull in opposite directions: y 100 starts at 860 and y 900 starts at 60. At
    // 50 times the speed, both are meant to overshoot a map of one block, so the limits have to
    // hold the camera.
    for (float y : {100.0f, 900.0f}) {
        map.HandleDrag(Touch(engine::TouchPhase::Moved, {270.0f, y}, {270.0f, 960.0f - y}));
        map.HandleDrag(Touch(engine::TouchPhase::Ended, {270.0f, y}, {270.0f, 960.0f - y}));
        Frames(12);
        EXPECT_GE(LevelCameraZ(), map.GetLowerLimit() - 1e-4f);
        EXPECT_LE(LevelCameraZ(), map.GetUpperLimit() + 1e-4f);
    }
}

}  // namespace
