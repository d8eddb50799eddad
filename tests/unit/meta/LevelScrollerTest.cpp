/*
 * Builds level maps of various sizes and checks their blocks, unlocked nodes, selection, scroll
 * limits and the level camera's response to drags. The fixture's Build makes the map, and
 * `selected` collects the levels announced. Build may already announce one, so tests of later taps
 * clear the list first. Drag tests feed touches to HandleDrag and then run frames, because the
 * level camera reaches its target over time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "game/look/LevelMapModels.h"
#include "game/meta/LevelMapBlock.h"
#include "game/meta/LevelNode.h"
#include "game/meta/LevelScroller.h"
#include "tests/unit/meta/MapFixture.h"

namespace {

struct MapCase {
    int levels;
    int storedIndex;
    int blocks;
    int lastBlockShown;
    int selectedLevel;  // 0: none
};

class LevelMapBuildTest : public MapFixture, public testing::WithParamInterface<MapCase> {};

TEST_P(LevelMapBuildTest, UnlocksUpToTheStoredLevelSelectsItAndHidesWhatIsLeftOver) {
    const MapCase& c = GetParam();
    LevelScroller& map = Build(c.levels, c.storedIndex);
    const auto& blocks = map.GetLevelBlocks();
    ASSERT_EQ(static_cast<int>(blocks.size()), c.blocks);
    // Blocks hold ten nodes and the surplus in the last one is hidden, not removed: 25 levels make
    // three blocks, the last showing 5. Hence active nodes are counted, not the size of the list.
    int shownInLast = 0;
    for (const auto& node : blocks.back()->GetNodes()) {
        shownInLast += node->gameObject().activeSelf() ? 1 : 0;
    }
    EXPECT_EQ(shownInLast, c.lastBlockShown);
    // A connection leads on to the next block, so the last block must not show one.
    EXPECT_FALSE(blocks.back()->GetConnectionSection()->activeSelf());
    for (std::size_t b = 0; b + 1 < blocks.size(); ++b) {
        EXPECT_TRUE(blocks[b]->GetConnectionSection()->activeSelf()) << b;
        // Ranges include both ends: levels 1 to 10 differ by 9.
        EXPECT_EQ(blocks[b]->GetLevelRangeUpper() - blocks[b]->GetLevelRangeLower(), 9) << b;
    }
    // The last range is cut to the level count: with 12 levels it ends at 12, not 20.
    EXPECT_EQ(blocks.back()->GetLevelRangeUpper(), c.levels);

    for (int n = 1; n <= c.levels; ++n) {
        const LevelNode* node = map.FindNode(n);
        ASSERT_NE(node, nullptr) << n;
        EXPECT_EQ(node->GetText()->GetIndex(), std::to_string(n));
        // Widened and written as n - 1, because storedIndex + 1 would overflow an int for the
        // largest stored index.
        const bool unlocked = static_cast<std::int64_t>(n) - 1 <= c.storedIndex;
        EXPECT_EQ(node->GetState(), unlocked ? LevelNodeState::Unlocked : LevelNodeState::Locked)
            << n;
        EXPECT_EQ(node->IsSelected(), n == c.selectedLevel) << n;
    }
    EXPECT_EQ(map.FindNode(c.levels + 1), nullptr);
    if (c.selectedLevel == 0) {
        EXPECT_TRUE(selected.empty());
        EXPECT_EQ(map.GetCurrentSelectedNode(), nullptr);
    } else {
        // Comparing the whole list also proves that the build announced the level only once.
        EXPECT_EQ(selected, std::vector<int>{c.selectedLevel});
        ASSERT_NE(map.GetCurrentSelectedNode(), nullptr);
        EXPECT_EQ(map.GetCurrentSelectedNode()->GetNodeIndex(), c.selectedLevel);
    }
}

// The selected level is storedIndex + 1 where such a level exists: index 4 gives level 5, and
// index 10 gives level 11, the first of the second block. Ten levels check that a full block is
// not followed by an empty one.
INSTANTIATE_TEST_SUITE_P(Maps, LevelMapBuildTest,
                         testing::Values(MapCase{25, 0, 3, 5, 1}, MapCase{12, 4, 2, 2, 5},
                                         MapCase{1, 0, 1, 1, 1},
                                         // one past the last level: all done, none selected
                                         MapCase{25, 25, 3, 5, 0}, MapCase{10, 9, 1, 10, 10},
                                         MapCase{20, 10, 2, 10, 11}, MapCase{30, 19, 3, 10, 20},
                                         // the largest index a store can hold
                                         MapCase{25, INT32_MAX, 3, 5, 0}));

// Kept out of the table above, whose test calls back() on the block list and so needs at least one
// block.
TEST_F(MapFixture, AnEmptyLevelListBuildsNoBlockAndSelectsNothing) {
    LevelScroller& map = Build(0, 0);
    EXPECT_TRUE(map.GetLevelBlocks().empty());
    EXPECT_TRUE(selected.empty());
    EXPECT_EQ(map.FindNode(1), nullptr);
}

TEST_F(MapFixture, BuildCentresTheLevelCameraOnTheSelectedNode) {
    // Index 23 selects level 24, in the third block, so the level camera has to leave the map's
    // start. No frames are run: the build itself must place it.
    LevelScroller& map = Build(40, 23);
    const LevelNode* node = map.FindNode(24);
    ASSERT_NE(node, nullptr);
    EXPECT_NEAR(LevelCameraZ(), node->GetWorldPosition().z + cameraOffset.z, 1e-3f);
}

// The blocks climb yMultiplier and advance zMultiplier each; the limits are the first block's
// start and the last block's end in the level camera rig's frame.
TEST_F(MapFixture, TheLimitsSpanTheFirstStartAndTheLastEnd) {
    LevelScroller& map = Build(25, 0);
    EXPECT_NEAR(map.GetLowerLimit(), 0.0f, 1e-3f);
    // Three blocks count at full length, although the last shows only five of its nodes.
    EXPECT_NEAR(map.GetUpperLimit(), 3.0f * map.GetZMultiplier(), 1e-3f);
    const auto& blocks = map.GetLevelBlocks();
    for (std::size_t b = 0; b + 1 < blocks.size(); ++b) {
        // The whole vector is measured, so a mismatch in the climb fails as well as one along z.
        const engine::Vector3 gap =
            blocks[b + 1]->GetStartWorldPosition() - blocks[b]->GetEndWorldPosition();
        EXPECT_LT(glm::length(gap), 1e-3f) << "block " << b << " does not meet the next";
    }
}

TEST_F(MapFixture, TheLevelCameraRigsSlopeMakesTheLimitsTheLengthAlongIt) {
    LevelScroller& map = Build(20, 0);
    engine::Transform* rig = levelCamera->transform().parent();
    // Tilting the rig lines its z axis up with the slope, so a block's length there is the
    // hypotenuse of climb and advance. A climb of 3 and an advance of 4 would give 5 a block, 10
    // for two.
    rig->SetEulerAngles({-LevelMapModels::SlopeDegrees(), 0.0f, 0.0f});
    // Limits are taken when the blocks are made: a second map on the sloped rig.
    LevelScroller& sloped = Make<LevelScroller>("SlopedMap");
    sloped.SetLevelBlockPrefab(&LevelMapModels::BuildBlock);
    sloped.InitializeLevelBounds(2.0f);
    const float along = std::hypot(map.GetYMultiplier(), map.GetZMultiplier());
    EXPECT_NEAR(sloped.GetLowerLimit(), 0.0f, 1e-3f);
    EXPECT_NEAR(sloped.GetUpperLimit(), 2.0f * along, 1e-2f);
}

TEST_F(MapFixture, TapsSelectUnlockedNodesOnlyAndAgainReannounce) {
    LevelScroller& map = Build(20, 4);
    // Drops the build's own announcement of level 5.
    selected.clear();
    // Index 4 unlocks levels 1 to 5, so level 9 is locked: the tap announces nothing and leaves
    // level 5 selected.
    map.HandleNodeSelect(map.FindNode(9));
    EXPECT_TRUE(selected.empty());
    EXPECT_TRUE(map.FindNode(5)->IsSelected());

    map.HandleNodeSelect(map.FindNode(3));
    // The second tap changes no selection but is announced again, hence {3, 3}.
    map.HandleNodeSelect(map.FindNode(3));
    EXPECT_EQ(selected, (std::vector<int>{3, 3}));
    EXPECT_TRUE(map.FindNode(3)->IsSelected());
    EXPECT_FALSE(map.FindNode(5)->IsSelected());
    EXPECT_EQ(map.GetCurrentSelectedNode(), map.FindNode(3));
    int selectedNodes = 0;
    for (int n = 1; n <= 20; ++n) {
        selectedNodes += map.FindNode(n)->IsSelected() ? 1 : 0;
    }
    EXPECT_EQ(selectedNodes, 1);
}

// With every level done the build selects nothing; the first tap then announces its level once.
TEST_F(MapFixture, AFirstTapAfterABuildThatSelectedNothingAnnouncesOnce) {
    // Index 15 is past the last of 15 levels, so the tap has no earlier node to deselect.
    LevelScroller& map = Build(15, 15);
    ASSERT_TRUE(selected.empty());
    map.HandleNodeSelect(map.FindNode(7));
    EXPECT_EQ(selected, std::vector<int>{7});
    EXPECT_EQ(map.GetCurrentSelectedNode(), map.FindNode(7));
}

TEST_F(MapFixture, ClickedNodesReachTheMapThroughTheNodesEvent) {
    LevelScroller& map = Build(12, 6);
    selected.clear();
    LevelNode::OnLevelNodeClicked.Raise(map.FindNode(2));
    EXPECT_EQ(selected, std::vector<int>{2});
    // Level 4 is unlocked, so only the map being inactive can explain why its click goes
    // unanswered.
    map.gameObject().SetActive(false);
    LevelNode::OnLevelNodeClicked.Raise(map.FindNode(4));
    EXPECT_EQ(selected, std::vector<int>{2});
}

// A level camera looking straight down, so a drag along the screen's height is a move along z.
class LevelMapDragTest : public MapFixture {
protected:
    LevelScroller& BuildWithCamera(int levels, float speed) {
        // Set before Build, which uses the offset to centre the level camera.
        cameraOffset = {0.0f, 0.0f, 0.0f};
        LevelScroller& map = Build(levels, 0);
        engine::GameObject& eye = engine::GameObject::Create("Main Camera");
        eye.transform().SetPosition({0.0f, 10.0f, 0.0f});
        eye.transform().SetRotation(engine::Quaternions::Euler(90.0f, 0.0f, 0.0f));
        camera = &eye.AddComponent<engine::Camera>();
        camera->SetPixelSize(540, 960);
        map.SetMainCamera(camera);
        map.SetDragSettings(speed, 10.0f);
        return map;
    }

    // World z covered by one pixel of screen height, averaged over 100 pixels at depth 10: the
    // ground plane, as the camera looks down from y = 10. Needs BuildWithCamera first, since
    // `camera` is null until then.
    float WorldPerPixel() const {
        return camera->ScreenToWorldPoint({0.0f, 100.0f, 10.0f}).z / 100.0f -
               camera->ScreenToWorldPoint({0.0f, 0.0f, 10.0f}).z / 100.0f;
    }

    engine::Camera* camera = nullptr;
};

TEST_F(LevelMapDragTest, TheFirstStepOfADragIsMeasuredFromWhereTheTouchBegan) {
    LevelScroller& map = BuildWithCamera(30, 1.0f);
    const float before = LevelCameraZ();
    // With a zero scale the expected moves would all be zero and prove nothing.
    ASSERT_NE(WorldPerPixel(), 0.0f);

    // The touch began at y = 500 and is now at 300: dragging 200 pixels down moves the level
    // camera 200 pixels' worth up z.
    map.HandleDrag(Touch(engine::TouchPhase::Moved, {270.0f, 300.0f}, {270.0f, 500.0f}));
    Frames(12);
    EXPECT_NEAR(LevelCameraZ() - before, 200.0f * WorldPerPixel(), 1e-3f);
    EXPECT_EQ(map.GetLastScreenPosition(), engine::Vector2(270.0f, 300.0f));
    // Only the 50 pixels since the last sample are added, 250 in all; measuring from the start
    // again would give 450.
    map.HandleDrag(Touch(engine::TouchPhase::Moved, {270.0f, 250.0f}, {270.0f, 500.0f}));
    Frames(12);
    EXPECT_NEAR(LevelCameraZ() - before, 250.0f * WorldPerPixel(), 1e-3f);

    map.HandleDrag(Touch(engine::TouchPhase::Ended, {270.0f, 250.0f}, {270.0f, 500.0f}));
    // (-1, -1) stands for no drag in progress.
    EXPECT_EQ(map.GetLastScreenPosition(), engine::Vector2(-1.0f, -1.0f));
    // The next touch starts afresh from its own start, not from the last one's end.
    const float held = LevelCameraZ();
    // From its own start at 800 this is 20 pixels; from the old end at 250 it would be 530 the
    // other way.
    map.HandleDrag(Touch(engine::TouchPhase::Moved, {270.0f, 780.0f}, {270.0f, 800.0f}));
    Frames(12);
    EXPECT_NEAR(LevelCameraZ() - held, 20.0f * WorldPerPixel(), 1e-3f);
}

TEST_F(LevelMapDragTest, ADisabledMapIgnoresDrags) {
    LevelScroller& map = BuildWithCamera(30, 1.0f);
    map.SetDisableDragBool(true);
    const float held = LevelCameraZ();
    map.HandleDrag(Touch(engine::TouchPhase::Moved, {270.0f, 100.0f}, {270.0f, 300.0f}));
    Frames(12);
    EXPECT_FLOAT_EQ(LevelCameraZ(), held);
    // The ignored sample is not remembered either, so it cannot become the origin of a later step.
    EXPECT_EQ(map.GetLastScreenPosition(), engine::Vector2(-1.0f, -1.0f));
}

// A drag sample every frame, as a finger sends them, far past either end of the map.
TEST_F(LevelMapDragTest, TheLevelCameraStopsExactlyAtTheMapsEnds) {
    LevelScroller& map = BuildWithCamera(20, 10.0f);
    const float lowest = map.GetLowerLimit() + cameraOffset.z;
    const float highest = map.GetUpperLimit() + cameraOffset.z;
    // The downward sweep runs to the upper end; the upward one then starts there and must cross
    // the whole map to the lower end.
    for (const auto& [from, to, end] :
         {std::tuple{900.0f, 0.0f, highest}, std::tuple{0.0f, 900.0f, lowest}}) {
        for (int step = 1; step <= 30; ++step) {
            // Steps of 30 pixels: 870, 840 and so on down to 0, while the touch's start stays at
            // `from`.
            const float y = from + (to - from) * static_cast<float>(step) / 30.0f;
            map.HandleDrag(Touch(engine::TouchPhase::Moved, {270.0f, y}, {270.0f, from}));
            Frames(1);
            // Checked after every frame, so even a brief overshoot that later springs back would
            // fail.
            EXPECT_GE(LevelCameraZ(), lowest - 1e-4f);
            EXPECT_LE(LevelCameraZ(), highest + 1e-4f);
        }
        // Ends the touch so that the second sweep is measured from its own start.
        map.HandleDrag(Touch(engine::TouchPhase::Ended, {270.0f, to}, {270.0f, from}));
        Frames(12);
        EXPECT_NEAR(LevelCameraZ(), end, 1e-4f);
    }
}

}  // namespace
