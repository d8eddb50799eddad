/*
 * Checks which interface elements a tap at a screen point reaches, and in what order, with no
 * rendering involved. The tests build a small element tree under a canvas, ask UISystem what lies
 * at a point and compare the element names, topmost first. RaycastTest holds the shared system,
 * canvas and helpers; HoleTest adds a full-screen overlay whose tap filter can open a hole.
 * Elements are placed by the offset of their centre from the parent's centre, while probe points
 * are absolute screen pixels, so a root child at {-300, -700} is probed at 240, 260.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TapFilter.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {

// Canvas units are screen pixels here (1080 x 1920 screen); the centre is 540, 960.
class RaycastTest : public ::testing::Test {
protected:
    // T defaults to Image because an Image catches taps as created; pass UIElement for a plain
    // container, which catches none.
    template <typename T = Image>
    T& Add(UIElement& parent, const std::string& name, Vector2 position, Vector2 size) {
        T& element = parent.CreateChild<T>(name);
        element.SetAnchoredPosition(position);
        element.SetSizeDelta(size);
        return element;
    }
    // Keeps the order of RaycastAll, so the first name is the topmost element; a point that hits
    // nothing gives an empty list.
    std::vector<std::string> NamesAt(Vector2 point) {
        std::vector<std::string> names;
        for (const UIRaycastHit& hit : ui.RaycastAll(point)) {
            names.push_back(hit.element->name());
        }
        return names;
    }

    // The canvas is built on ui, so ui must be declared first: it is then constructed before the
    // canvas and destroyed after it.
    UISystem ui;
    Canvas canvas{ui, "Main"};
    const Vector2 centre{540, 960};
};

TEST_F(RaycastTest, TopmostFirstInDrawOrder) {
    Image& back = Add(canvas.root(), "Back", {0, 0}, {600, 600});
    Add(back, "OnBack", {0, 0}, {100, 100});
    Add(canvas.root(), "Front", {0, 0}, {200, 200});
    // A child lies above its parent and a later sibling above an earlier one with all its
    // children. The extra parentheses keep the macro from splitting the list at its commas.
    EXPECT_EQ(NamesAt(centre), (std::vector<std::string>{"Front", "OnBack", "Back"}));
    back.SetAsLastSibling();
    EXPECT_EQ(NamesAt(centre), (std::vector<std::string>{"OnBack", "Back", "Front"}));
    EXPECT_TRUE(NamesAt({0, 0}).empty());
    const UIRaycastHit hit = ui.RaycastAll(centre).front();
    EXPECT_EQ(hit.canvas, &canvas);
    EXPECT_EQ(hit.screenPosition, centre);
}

TEST_F(RaycastTest, WhatMakesAnElementCatchTaps) {
    // Each setup changes one thing about a fresh parent and target. The parent is 100 wide and the
    // target 400, so the probe at x = 660 is outside the parent (490 to 590) but inside the target
    // (340 to 740). That lets the mask case clip it, while the other cases show that a parent's
    // box alone does not limit its children.
    struct Case {
        const char* label;
        std::function<void(UIElement& parent, Image& target)> setup;
        bool hit;
    } cases[] = {
        {"plain image", [](UIElement&, Image&) {}, true},
        {"transparent colour still catches", [](UIElement&, Image& t) { t.SetAlpha(0); }, true},
        {"invisible group still catches",
         [](UIElement& p, Image&) { p.AddAlphaGroup().SetAlpha(0); }, true},
        {"inactive", [](UIElement&, Image& t) { t.SetActive(false); }, false},
        {"inactive parent", [](UIElement& p, Image&) { p.SetActive(false); }, false},
        {"not a raycast target", [](UIElement&, Image& t) { t.SetRaycastTarget(false); }, false},
        {"parent group lets taps through",
         [](UIElement& p, Image&) { p.AddAlphaGroup().SetBlocksRaycasts(false); }, false},
        {"own group ignores the parent's",
         [](UIElement& p, Image& t) {
             // The parent's group would let the tap through; the target's own group, which blocks
             // by default, cuts that inheritance off.
             p.AddAlphaGroup().SetBlocksRaycasts(false);
             t.AddAlphaGroup().SetIgnoreParentGroups(true);
         },
         true},
        {"outside the parent's mask", [](UIElement& p, Image&) { p.SetClipsChildren(true); },
         false},
        {"destroyed", [](UIElement&, Image& t) { t.Destroy(); }, false},
        {"tap filter without a target keeps catching",
         [](UIElement& p, Image&) { p.AddTapFilter(); }, true},
        {"tap filter whose hole covers the point",
         [](UIElement& p, Image&) {
             UIElement& hole = p.CreateChild("Hole");
             hole.SetSizeDelta({1000, 1000});
             p.AddTapFilter().SetTarget(hole);
         },
         false},
    };
    for (const Case& c : cases) {
        UIElement& parent = Add<UIElement>(canvas.root(), "Parent", {0, 0}, {100, 100});
        Image& target = Add(parent, "Target", {0, 0}, {400, 100});
        c.setup(parent, target);
        // Right of the parent's box, still inside the target.
        Vector2 probe = centre + Vector2(120, 0);
        EXPECT_EQ(NamesAt(probe) == std::vector<std::string>{"Target"}, c.hit) << c.label;
        // Without this, the targets of earlier cases would stay under the same point and the list
        // would hold more than one name.
        parent.Destroy();
    }
}

TEST_F(RaycastTest, ContainerElementsAreNotTargets) {
    Add<UIElement>(canvas.root(), "Group", {0, 0}, {500, 500});
    EXPECT_TRUE(NamesAt(centre).empty());
    EXPECT_FALSE(ui.IsPointerOverUI(centre));
}

TEST_F(RaycastTest, RotatedRectangleIsHitOnlyInsideItsShape) {
    Image& diamond = Add(canvas.root(), "Diamond", {0, 0}, {200, 200});
    diamond.SetLocalEulerAngles({0, 0, 45});
    // Turned by 45 degrees, the square covers the points with |x| + |y| up to about 141. So 0, 135
    // is inside and 95, 95 (sum 190) is outside, though an unrotated square, reaching 100 each
    // way, would answer the opposite for both.
    EXPECT_EQ(NamesAt(centre + Vector2(0, 135)).size(), 1u) << "the upper tip reaches 141";
    EXPECT_TRUE(NamesAt(centre + Vector2(95, 95)).empty()) << "corner of the screen box";
}

TEST_F(RaycastTest, OnlyTheInterfaceLayerCountsAsOverUI) {
    Image& image = Add(canvas.root(), "Image", {0, 0}, {100, 100});
    EXPECT_TRUE(ui.IsPointerOverUI(centre));
    // Layer 0 still takes part in raycasts; it just no longer counts as interface for
    // IsPointerOverUI.
    image.SetLayer(0);
    EXPECT_EQ(NamesAt(centre).size(), 1u);
    EXPECT_FALSE(ui.IsPointerOverUI(centre));
    LogCapture log;
    image.SetLayer(32);
    EXPECT_EQ(image.layer(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "outside 0-31"));
}

TEST_F(RaycastTest, HigherSortOrderCanvasIsOnTop) {
    Canvas popup(ui, "Popup", 10);
    Canvas under(ui, "Under", -1);
    Add(popup.root(), "PopupImage", {0, 0}, {100, 100});
    Add(canvas.root(), "MainImage", {0, 0}, {100, 100});
    Add(under.root(), "UnderImage", {0, 0}, {100, 100});
    EXPECT_EQ(NamesAt(centre), (std::vector<std::string>{"PopupImage", "MainImage", "UnderImage"}));
    // Now below the -1 of Under, so the popup drops from first to last without being created
    // again.
    popup.SetSortOrder(-5);
    EXPECT_EQ(NamesAt(centre).back(), "PopupImage");
}

// A dark overlay over the whole screen with a hole over one of two buttons.
class HoleTest : public RaycastTest {
protected:
    void SetUp() override {
        Add(canvas.root(), "PassButton", {-300, -700}, {300, 200});
        Add(canvas.root(), "SwapButton", {300, -700}, {300, 200});
        overlay = &canvas.root().CreateChild<Image>("Overlay");
        // Anchors at opposite corners with no extra size stretch the overlay over the whole
        // screen. It is created after the buttons and so covers both; the hole is a plain element
        // that catches nothing itself and only marks an area for the filter.
        overlay->SetAnchors({0, 0}, {1, 1});
        overlay->SetSizeDelta({0, 0});
        hole = &Add<UIElement>(*overlay, "Hole", {-300, -700}, {350, 210});
        hint = &Add<Text>(*overlay, "Hint", {-300, -700}, {100, 50});
        filter = &overlay->AddTapFilter();
    }
    std::string TopAt(Vector2 point) {
        auto names = NamesAt(point);
        return names.empty() ? "" : names.front();
    }

    Image* overlay = nullptr;
    UIElement* hole = nullptr;
    Text* hint = nullptr;
    TapFilter* filter = nullptr;
    const Vector2 passPoint{240, 260};
    const Vector2 swapPoint{840, 260};
    const Vector2 boardPoint{540, 1300};
};

TEST_F(HoleTest, WithoutTargetTheOverlaySwallowsEveryTap) {
    EXPECT_EQ(filter->target(), nullptr);
    EXPECT_EQ(TopAt(passPoint), "Hint");
    EXPECT_EQ(TopAt(swapPoint), "Overlay");
    EXPECT_EQ(TopAt(boardPoint), "Overlay");
    EXPECT_TRUE(ui.IsPointerOverUI(boardPoint));
}

TEST_F(HoleTest, TapsInsideTheTargetHolePassThrough) {
    filter->SetTarget(*hole);
    EXPECT_EQ(filter->target(), hole);
    EXPECT_EQ(TopAt(passPoint), "PassButton") << "the overlay and its children let it through";
    EXPECT_EQ(TopAt(swapPoint), "Overlay");
    EXPECT_EQ(TopAt(boardPoint), "Overlay");

    // The hole now spans 365 to 715 by 1195 to 1405, which holds boardPoint and no longer
    // passPoint. The filter has to follow the target's current rectangle, as SetTarget is not
    // called again.
    hole->SetAnchoredPosition({0, 340});
    EXPECT_EQ(TopAt(passPoint), "Hint");
    EXPECT_FALSE(ui.IsPointerOverUI(boardPoint)) << "the board below gets the tap";
}

TEST_F(HoleTest, HiddenClearedOrDestroyedHoleSwallowsAgain) {
    filter->SetTarget(*hole);
    ASSERT_EQ(TopAt(passPoint), "PassButton");
    hole->SetActive(false);
    EXPECT_EQ(TopAt(passPoint), "Hint") << "hidden hole";
    hole->SetActive(true);
    ASSERT_EQ(TopAt(passPoint), "PassButton");
    filter->ClearTarget();
    EXPECT_EQ(TopAt(passPoint), "Hint") << "cleared target";
    filter->SetTarget(*hole);
    // From here on the test asks the filter and leaves the hole pointer alone, since its element
    // is gone.
    hole->Destroy();
    EXPECT_EQ(filter->target(), nullptr);
    EXPECT_EQ(TopAt(passPoint), "Hint") << "destroyed hole";
}

}  // namespace
