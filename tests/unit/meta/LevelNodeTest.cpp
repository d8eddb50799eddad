/*
 * Steps a small level map frame by frame and checks how its nodes rise, hover, breathe and change
 * their look, and which pointer releases count as clicks. Every test starts with level 3 freshly
 * selected by the build, so its tweens run from frame 0 and a frame count converts straight into
 * tween time. Tests of other nodes change the selection or the state themselves and count frames
 * from that call.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "game/look/LevelMapModels.h"
#include "game/meta/LevelNode.h"
#include "game/meta/LevelNodeLadder.h"
#include "game/meta/LevelNodeText.h"
#include "game/meta/LevelScroller.h"
#include "tests/unit/meta/MapFixture.h"

namespace {

constexpr float Lift = LevelMapModels::SelectionLift;

// A map of ten levels for a player at level 3, built outside a frame, so that frame N of the
// test is N / 60 s into every tween the build started.
class LevelNodeTest : public MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        // The stored index counts from zero: 2 unlocks levels 1 to 3 and selects level 3.
        map = &Build(10, 2);
    }

    // The result is dereferenced unchecked, so the level must be one of the map's ten.
    LevelNode& Node(int level) const { return *map->FindNode(level); }
    // Local height of the visuals, so the climb of the map itself does not enter into it.
    static float LiftOf(const LevelNode& node) {
        return node.GetVisuals()->transform().localPosition().y;
    }
    static float LadderOf(const LevelNode& node) { return node.GetLadder()->GetLadderZ(); }

    LevelScroller* map = nullptr;
};

TEST_F(LevelNodeTest, TheSelectedNodeRisesForHalfASecondThenHovers) {
    LevelNode& node = Node(3);
    ASSERT_TRUE(node.IsSelected());
    // Frame 29 is 0.483 s, just short of the half second; the next frame lands on 0.5 s. Checking
    // both sides pins the length of the rise.
    Frames(29);
    EXPECT_LT(LiftOf(node), Lift);
    EXPECT_FALSE(node.IsHovering());
    EXPECT_GT(LadderOf(node), LevelMapModels::LadderLoweredZ);
    Frames(1);
    EXPECT_NEAR(LiftOf(node), Lift, 1e-4f);
    EXPECT_TRUE(node.IsHovering());
    EXPECT_NEAR(LadderOf(node), LevelMapModels::LadderLoweredZ, 1e-4f);
    // Up by 0.3 over 0.8 s and back, without end.
    Frames(48);
    EXPECT_NEAR(LiftOf(node), Lift + LevelNode::HoverRise, 2e-3f);
    Frames(48);
    EXPECT_NEAR(LiftOf(node), Lift, 2e-3f);
    EXPECT_TRUE(node.IsHovering());
}

TEST_F(LevelNodeTest, TheSelectedNumberGrowsThenBreathes) {
    LevelNodeText& text = *Node(3).GetText();
    Frames(15);
    EXPECT_GT(text.GetTextScale().x, 1.0f);
    EXPECT_LT(text.GetTextScale().x, 1.5f);
    EXPECT_FALSE(text.IsBreathing());
    // The scale was above 1 at 0.25 s and is back at 1 when breathing begins, so growing is a
    // swell of its own and not the first breath.
    Frames(15);
    EXPECT_TRUE(text.IsBreathing());
    EXPECT_NEAR(text.GetTextScale().x, 1.0f, 1e-3f);
    EXPECT_NEAR(text.GetGlowScale().x, 0.3f, 1e-4f);
    EXPECT_NEAR(text.GetShadow(), 0.0f, 1e-6f);
    // Each swell lasts half the breathing time: wider by 1.2 and taller by 1.4 at its height.
    Frames(54);
    // 54 frames are 0.9 s, half of a 1.8 s breath: 1.0 + 1.2 = 2.2 wide and 1.0 + 1.4 = 2.4 tall.
    EXPECT_NEAR(text.GetTextScale().x, 2.2f, 1e-2f);
    EXPECT_NEAR(text.GetTextScale().y, 2.4f, 1e-2f);
    Frames(54);
    EXPECT_NEAR(text.GetTextScale().x, 1.0f, 1e-2f);
}

TEST_F(LevelNodeTest, DeselectingSettlesTheNodeAndStopsItsBreathAtOnce) {
    // 1.5 s in, the rise is over and the breath is just past its peak, so deselecting interrupts a
    // number that is still clearly enlarged.
    Frames(90);
    LevelNode& old = Node(3);
    ASSERT_TRUE(old.GetText()->IsBreathing());
    map->HandleNodeSelect(&Node(1));
    // No frame has run since the call, so these flags must drop inside it. Height, ladder and
    // scale get the next half second to settle, while the new node rises.
    EXPECT_FALSE(old.IsSelected());
    EXPECT_FALSE(old.IsHovering());
    EXPECT_FALSE(old.GetText()->IsBreathing());
    Frames(30);
    EXPECT_NEAR(LiftOf(old), 0.0f, 1e-4f);
    EXPECT_NEAR(LadderOf(old), old.GetLadder()->GetRaisedZ(), 1e-4f);
    EXPECT_NEAR(old.GetText()->GetTextScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(LiftOf(Node(1)), Lift, 1e-4f);
    EXPECT_TRUE(Node(1).IsHovering());
}

struct LookCase {
    int level;
    LevelNodeState state;
    float textScale;
    float shadow;
    float glow;
};

class LevelNodeLookTest : public LevelNodeTest, public testing::WithParamInterface<LookCase> {};

TEST_P(LevelNodeLookTest, EachStateHasItsNumberAndDress) {
    const LookCase& c = GetParam();
    Frames(1);
    const LevelNode& node = Node(c.level);
    EXPECT_EQ(node.GetState(), c.state);
    const LevelNodeText& text = *node.GetText();
    EXPECT_NEAR(text.GetTextScale().x, c.textScale, 1e-5f);
    EXPECT_NEAR(text.GetShadow(), c.shadow, 1e-5f);
    EXPECT_NEAR(text.GetGlowScale().x, c.glow, 1e-5f);
    const bool locked = c.state == LevelNodeState::Locked;
    // Exactly one of the two child models is active, whatever the state.
    EXPECT_EQ(node.GetVisuals()->transform().Find("Locked")->gameObject().activeSelf(), locked);
    EXPECT_EQ(node.GetVisuals()->transform().Find("Unlocked")->gameObject().activeSelf(), !locked);
    EXPECT_NEAR(LiftOf(node), 0.0f, 1e-6f);
}

// Level 3 is left out because it is selected: it would be rising, and its number growing, in the
// one frame the test runs.
INSTANTIATE_TEST_SUITE_P(States, LevelNodeLookTest,
                         testing::Values(LookCase{1, LevelNodeState::Unlocked, 1.0f, 0.0f, 0.3f},
                                         LookCase{2, LevelNodeState::Unlocked, 1.0f, 0.0f, 0.3f},
                                         LookCase{4, LevelNodeState::Locked, 0.8f, 0.4f, 0.0f},
                                         LookCase{10, LevelNodeState::Locked, 0.8f, 0.4f, 0.0f}));

TEST_F(LevelNodeTest, CompletedKeepsTheLookItHas) {
    LevelNode& node = Node(6);
    // Level 6 is locked in this map. After 40 frames, longer than an unlock's blend, the state
    // reads Completed but the small number and the locked model remain: this state brings no look
    // of its own.
    node.SetState(LevelNodeState::Completed, LevelNode::Yes);
    Frames(40);
    EXPECT_EQ(node.GetState(), LevelNodeState::Completed);
    EXPECT_NEAR(node.GetText()->GetTextScale().x, 0.8f, 1e-5f);
    EXPECT_TRUE(node.GetVisuals()->transform().Find("Locked")->gameObject().activeSelf());
}

TEST_F(LevelNodeTest, AnAnimatedUnlockBlendsFromTheLockedLook) {
    LevelNode& node = Node(7);
    node.SetState(LevelNodeState::Unlocked, LevelNode::Yes);
    Frames(15);
    // Only bounds are checked midway, so the test does not depend on the easing curve. The ends
    // are exact: shadow 0.4 to 0, scale 0.8 to 1, glow 0 to 0.3.
    const float halfway = node.GetText()->GetShadow();
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 0.4f);
    Frames(15);
    EXPECT_NEAR(node.GetText()->GetShadow(), 0.0f, 1e-5f);
    EXPECT_NEAR(node.GetText()->GetTextScale().x, 1.0f, 1e-5f);
    EXPECT_NEAR(node.GetText()->GetGlowScale().x, 0.3f, 1e-5f);
}

struct TravelCase {
    float dx;
    float dy;
    bool clicks;
};

class LevelNodeReleaseTest : public LevelNodeTest,
                             public testing::WithParamInterface<TravelCase> {};

// Under 75 pixels between press and release is a tap; 75 or more is a drag.
TEST_P(LevelNodeReleaseTest, OnlyAShortPressClicks) {
    const TravelCase& c = GetParam();
    int clicks = 0;
    // The event is static and the handler refers to a local, so the connection must end with the
    // test.
    engine::ScopedConnection counting =
        LevelNode::OnLevelNodeClicked.Subscribe([&clicks](LevelNode*) { ++clicks; });
    Node(2).OnPointerUp({{300.0f, 400.0f}, {300.0f + c.dx, 400.0f + c.dy}});
    EXPECT_EQ(clicks, c.clicks ? 1 : 0);
}

// The straight-line distance decides, not either axis alone: (53, 53) is 74.95 pixels and clicks,
// (53.1, -53.1) is 75.09 and does not.
INSTANTIATE_TEST_SUITE_P(
    Travel, LevelNodeReleaseTest,
    testing::Values(TravelCase{0.0f, 0.0f, true}, TravelCase{74.0f, 0.0f, true},
                    TravelCase{0.0f, -74.9f, true}, TravelCase{75.0f, 0.0f, false},
                    TravelCase{0.0f, 75.0f, false}, TravelCase{53.0f, 53.0f, true},
                    TravelCase{53.1f, -53.1f, false}, TravelCase{-300.0f, 10.0f, false}));

}  // namespace
