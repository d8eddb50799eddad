/*
 * Animates the hole in an overlay and checks that drawing and tapping agree on where it is. One
 * element serves as both the cut in the shade and the target of its tap filter, so moving that
 * element moves both. Time passes only through Step, which updates the tween manager directly. The
 * tests then compare the drawn cut and the name of the topmost element at two fixed points.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TapFilter.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIRectTween.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {

// A dark overlay on a 1080 x 1920 screen (canvas units are pixels) with one hole that starts
// over the whole screen plus a 20-unit margin, and a button at the bottom left.
class HoleTweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui.SetScreenSize({1080, 1920});
        button = &canvas.root().CreateChild<Image>("Button");
        button->SetAnchoredPosition({-300, -700});
        button->SetSizeDelta({300, 200});
        // Created after the button, so it lies above it and takes its taps wherever the filter
        // does not let them through.
        shade = &canvas.root().CreateChild<Image>("Shade");
        shade->SetAnchors({0, 0}, {1, 1});
        shade->SetSizeDelta({0, 0});
        hole = &shade->CreateChild("Hole");
        hole->SetAnchors({0, 0}, {1, 1});
        // Stretched over its parent, the hole runs 20 units past each edge: -20 to 1100 across and
        // -20 to 1940 up, or 1120 x 1960.
        hole->SetOffsetMin({-20, -20});
        hole->SetOffsetMax({20, 20});
        shade->AddHole(*hole);
        filter = &shade->AddTapFilter();
        filter->SetTarget(*hole);
    }
    static void Step(float seconds) { TweenManager::Current().Update(seconds, seconds); }
    // Returns the first hole of the first command that has one. Without any, it records a failure
    // and returns an empty rectangle, so the caller goes on and fails its own comparison too.
    Rect2D DrawnCut() {
        UIDrawList list;
        ui.BuildDrawList(list);
        for (const auto& command : list.commands()) {
            if (!command.holes.empty()) {
                return command.holes.front().screenRect;
            }
        }
        ADD_FAILURE() << "no hole is cut";
        return {};
    }
    // Shrinks the hole onto the button's centre at 350 x 210 over one second.
    void MoveOntoButton() {
        // Three tweens run side by side on one element. Linear easing makes the halfway values
        // plain averages, such as (1120 + 350) / 2 = 735 for the width.
        UIRectTween::ScreenPos(*hole, button->ScreenCenter(), 1.0f).SetEase(Ease::Linear);
        UIRectTween::Width(*hole, 350, 1.0f).SetEase(Ease::Linear);
        UIRectTween::Height(*hole, 210, 1.0f).SetEase(Ease::Linear);
    }
    // Gives an empty string when nothing is hit, so a tap that passes through can be told from one
    // that lands on a named element.
    std::string TopAt(Vector2 point) {
        auto hits = ui.RaycastAll(point);
        return hits.empty() ? "" : hits.front().element->name();
    }

    Runtime runtime{std::make_unique<ManualClock>()};
    UISystem ui;
    Canvas canvas{ui, "Main"};
    Image* button = nullptr;
    Image* shade = nullptr;
    UIElement* hole = nullptr;
    TapFilter* filter = nullptr;
    const Vector2 buttonPoint{240, 260};
    const Vector2 boardPoint{540, 1300};
};

TEST_F(HoleTweenTest, TheCutAndTheTapsFollowTheHoleFrameByFrame) {
    EXPECT_EQ(DrawnCut(), Rect2D(-20, -20, 1120, 1960));
    EXPECT_EQ(TopAt(boardPoint), "") << "a full-screen hole lets every tap through";
    MoveOntoButton();
    Step(0.5f);
    const Rect2D half = DrawnCut();
    EXPECT_FLOAT_EQ(half.width, (1120 + 350) * 0.5f);
    EXPECT_FLOAT_EQ(half.height, (1960 + 210) * 0.5f);
    Step(0.5f);
    // Compared exactly: a finished tween must land on its end value, here 65, 155 with 350 x 210,
    // which contains the button.
    EXPECT_EQ(DrawnCut(), Rect2D(240 - 175, 260 - 105, 350, 210));
    EXPECT_EQ(TopAt(buttonPoint), "Button");
    EXPECT_EQ(TopAt(boardPoint), "Shade") << "outside the shrunk hole the overlay takes the tap";
}

TEST_F(HoleTweenTest, ReturningRestoresTheWholeScreen) {
    // Read before the move, because the size to return to can no longer be read from the hole
    // afterwards.
    const Vector2 full = hole->rect().size();
    MoveOntoButton();
    Step(1.0f);
    // Makes sure the hole really left the centre; otherwise the return below would prove nothing.
    ASSERT_NE(hole->anchoredPosition(), Vector2(0, 0));
    UIRectTween::AnchorPos(*hole, {0, 0}, 0.6f);
    UIRectTween::Width(*hole, full.x, 0.6f);
    UIRectTween::Height(*hole, full.y, 0.6f);
    Step(0.6f);
    EXPECT_EQ(DrawnCut(), Rect2D(-20, -20, 1120, 1960));
    EXPECT_EQ(TopAt(boardPoint), "");
}

TEST_F(HoleTweenTest, ADestroyedHoleEndsItsTweens) {
    MoveOntoButton();
    Step(0.2f);
    hole->Destroy();
    // The three unfinished tweens are dropped by this update instead of writing to the destroyed
    // element.
    Step(0.2f);
    EXPECT_EQ(TweenManager::Current().ActiveCount(), 0u);
    // With its target gone the filter lets nothing through here, so the shade covers the button
    // again.
    EXPECT_EQ(TopAt(buttonPoint), "Shade");
}

}  // namespace
