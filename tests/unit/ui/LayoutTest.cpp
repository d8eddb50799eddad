/*
 * Covers the path from screen size to an element's place on it. The screen and the reference
 * resolution give a canvas its scale, the canvas size in units is the screen divided by that
 * scale, and anchors, pivot, position and size delta place each element inside its parent. Later
 * tests cover rotated parents, moves within the hierarchy and the order in which elements and
 * systems end. Unless a test sets a screen size it runs at 1080 x 1920, where one unit is one
 * pixel.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {

// Compares with a tolerance because most scales, such as 2 / 3, have no exact float value.
void ExpectRectNear(const Rect2D& actual, const Rect2D& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

TEST(CanvasScale, BlendsWidthAndHeightInLogSpace) {
    struct Case {
        Vector2 screen;
        float match;
        float scale;
    } cases[] = {
        {{1080, 1920}, 0.0f, 1.0f},       {{540, 960}, 0.0f, 0.5f},
        {{1080, 2340}, 0.0f, 1.0f},       {{1080, 2340}, 1.0f, 2340.0f / 1920.0f},
        {{1920, 1080}, 1.0f, 0.5625f},    {{2160, 1920}, 0.5f, std::sqrt(2.0f)},
        {{720, 1280}, 0.3f, 2.0f / 3.0f}, {{0, 1920}, 0.0f, 1.0f},
        {{1080, -5}, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Canvas::ScaleFactorFor(c.screen, {1080, 1920}, c.match), c.scale, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
}

TEST(CanvasScale, CanvasSizeFollowsTheScreen) {
    UISystem ui;
    Canvas canvas(ui, "Main");
    ui.SetScreenSize({1080, 2340});
    EXPECT_EQ(canvas.size(), Vector2(1080, 2340)) << "a taller phone gets more height";
    canvas.SetMatchWidthOrHeight(1.0f);
    // Matching the height gives a scale of 2340 / 1920 = 1.21875, so the height is back at 1920
    // units and the width shrinks to about 886.
    EXPECT_NEAR(canvas.size().x, 1080.0f * 1920.0f / 2340.0f, 1e-2f);
    EXPECT_NEAR(canvas.size().y, 1920.0f, 1e-2f);

    LogCapture log;
    // Both calls are refused with a warning and leave the earlier values in place.
    ui.SetScreenSize({0, 0});
    canvas.SetReferenceResolution({0, 100});
    EXPECT_EQ(ui.screenSize(), Vector2(1080, 2340));
    EXPECT_EQ(canvas.referenceResolution(), Vector2(1080, 1920));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "screen size"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "reference resolution"));
}

// One placement: the inputs in canvas units and the rectangle they should cover on the screen. The
// match value matters only when the screen's shape differs from 1080 x 1920.
struct AnchorCase {
    const char* label;
    Vector2 screen;
    float match;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect2D expected;  // screen pixels
};

class AnchorLayout : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(AnchorLayout, LandsWhereTheAnchorsSay) {
    const AnchorCase& c = GetParam();
    UISystem ui;
    ui.SetScreenSize(c.screen);
    Canvas canvas(ui, "Main");
    canvas.SetMatchWidthOrHeight(c.match);
    UIElement& e = canvas.root().CreateChild("Element");
    e.SetAnchors(c.anchorMin, c.anchorMax);
    e.SetPivot(c.pivot);
    e.SetAnchoredPosition(c.anchoredPosition);
    e.SetSizeDelta(c.sizeDelta);
    ExpectRectNear(e.ScreenBounds(), c.expected);
    // An element's position is its pivot point on the screen, not its centre or a corner. For the
    // tall phone the pivot is 1, 1, so it is the top right corner: 960 + 100 = 1060, 2210 + 100 =
    // 2310.
    Vector2 pivotOnScreen = c.expected.min() + c.expected.size() * c.pivot;
    EXPECT_NEAR(e.position().x, pivotOnScreen.x, 1e-3f);
    EXPECT_NEAR(e.position().y, pivotOnScreen.y, 1e-3f);
}

// The anchors take a fraction of the parent, and sizeDelta is added to the span between them. The
// margin case spans 1080 units and adds 40, giving 1120 units or 560 pixels, which starts at -10.
// The bottom strip is 0.15 * 1920 = 288 units high, and 288 * 2 / 3 = 192 pixels. In the wide case
// the scale is 1080 / 1920 = 0.5625: the width is 400 * 0.5625 = 225, so x is 960 - 112.5 = 847.5,
// and y is 1080 - 56.25 - 112.5 = 911.25.
INSTANTIATE_TEST_SUITE_P(Cases, AnchorLayout,
                         ::testing::Values(AnchorCase{"centred",
                                                      {1080, 1920},
                                                      0,
                                                      {.5f, .5f},
                                                      {.5f, .5f},
                                                      {.5f, .5f},
                                                      {0, 0},
                                                      {200, 100},
                                                      {440, 910, 200, 100}},
                                           AnchorCase{"centred on half the pixels",
                                                      {540, 960},
                                                      0,
                                                      {.5f, .5f},
                                                      {.5f, .5f},
                                                      {.5f, .5f},
                                                      {0, 0},
                                                      {200, 100},
                                                      {220, 455, 100, 50}},
                                           AnchorCase{"top right corner of a tall phone",
                                                      {1080, 2340},
                                                      0,
                                                      {1, 1},
                                                      {1, 1},
                                                      {1, 1},
                                                      {-20, -30},
                                                      {100, 100},
                                                      {960, 2210, 100, 100}},
                                           AnchorCase{"whole screen plus a margin",
                                                      {540, 960},
                                                      0,
                                                      {0, 0},
                                                      {1, 1},
                                                      {.5f, .5f},
                                                      {0, 0},
                                                      {40, 40},
                                                      {-10, -10, 560, 980}},
                                           AnchorCase{"bottom strip",
                                                      {720, 1280},
                                                      0,
                                                      {0, 0},
                                                      {1, .15f},
                                                      {.5f, .5f},
                                                      {0, 0},
                                                      {0, 0},
                                                      {0, 0, 720, 192}},
                                           AnchorCase{"lower left pivot",
                                                      {1080, 1920},
                                                      0,
                                                      {0, 0},
                                                      {0, 0},
                                                      {0, 0},
                                                      {100, 50},
                                                      {300, 200},
                                                      {100, 50, 300, 200}},
                                           AnchorCase{
                                               "top centre, matching height on a wide screen",
                                               {1920, 1080},
                                               1,
                                               {.5f, 1},
                                               {.5f, 1},
                                               {.5f, 1},
                                               {0, -100},
                                               {400, 200},
                                               {847.5f, 911.25f, 225, 112.5f}}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, and must
                             // differ within the suite, so two labels that differ just in
                             // punctuation would clash.
                             std::string name = info.param.label;
                             for (char& ch : name) {
                                 // The cast matters because std::isalnum is undefined for negative
                                 // values, which a plain char can hold.
                                 ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             }
                             return name;
                         });

TEST(Offsets, CornersAreIndependentOfThePivot) {
    UISystem ui;
    Canvas canvas(ui, "Main");
    // Offsets measure from the anchors to the element's own corners, so the pivot must not change
    // the outcome: 216 - 20 = 196 and 192 + 10 = 202 for the lower left, 648 + 30 = 678 and 1728 -
    // 40 = 1688 for the upper right.
    for (Vector2 pivot : {Vector2(0, 0), Vector2(.5f, .5f), Vector2(1, .25f)}) {
        UIElement& e = canvas.root().CreateChild("Panel");
        e.SetPivot(pivot);
        e.SetAnchors({.2f, .1f}, {.6f, .9f});
        e.SetOffsetMin({-20, 10});
        e.SetOffsetMax({30, -40});
        EXPECT_NEAR(e.offsetMin().x, -20, 1e-4f);
        EXPECT_NEAR(e.offsetMin().y, 10, 1e-4f);
        EXPECT_NEAR(e.offsetMax().x, 30, 1e-4f);
        EXPECT_NEAR(e.offsetMax().y, -40, 1e-4f);
        // Anchors span 216..648 x 192..1728 on the 1080 x 1920 canvas.
        ExpectRectNear(e.ScreenBounds(), Rect2D::FromMinMax({196, 202}, {678, 1688}));
        e.Destroy();
    }
}

TEST(Offsets, StretchedPageMovedByOneScreenWidth) {
    UISystem ui;
    ui.SetScreenSize({540, 960});
    Canvas canvas(ui, "Main");
    UIElement& page = canvas.root().CreateChild("Shop");
    page.SetAnchors({0, 0}, {1, 1});
    // Moving both offsets by the same amount shifts the page without resizing it, so sizeDelta
    // stays 0. The shift of 1080 units is 540 pixels on this screen, exactly one screen width.
    page.SetOffsetMin({-1080, 0});
    page.SetOffsetMax({-1080, 0});
    ExpectRectNear(page.ScreenBounds(), {-540, 0, 540, 960});
    EXPECT_EQ(page.anchoredPosition(), Vector2(-1080, 0));
    EXPECT_EQ(page.sizeDelta(), Vector2(0, 0));
}

TEST(Offsets, SizeWithCurrentAnchorsAccountsForTheSpan) {
    UISystem ui;
    Canvas canvas(ui, "Main");
    UIElement& bar = canvas.root().CreateChild("Bar");
    bar.SetAnchors({0, 0}, {1, 0});
    // The anchors already span 1080 units across and none upwards. To reach 500 x 80 the delta
    // must be 500 - 1080 = -580 and 80 - 0 = 80.
    bar.SetSizeWithCurrentAnchors({500, 80});
    EXPECT_EQ(bar.sizeDelta(), Vector2(-580, 80));
    EXPECT_EQ(bar.rect().size(), Vector2(500, 80));
}

// SetPosition takes a point on the screen and has to undo the parent's rotation, scale and offset
// as well as the canvas scale to find the local position. Reading it back runs the same chain
// forwards. The uneven scales combined with a turn would show a step undone in the wrong order.
TEST(WorldPosition, RoundTripsThroughRotatedAndScaledParents) {
    struct Case {
        float degrees;
        Vector3 scale;
    } cases[] = {{0, {1, 1, 1}}, {90, {1, 1, 1}}, {33, {2, .5f, 1}}, {-120, {.7f, 1.3f, 1}}};
    UISystem ui;
    ui.SetScreenSize({540, 960});
    Canvas canvas(ui, "Main");
    for (const Case& c : cases) {
        UIElement& parent = canvas.root().CreateChild("Parent");
        parent.SetAnchoredPosition({100, -200});
        parent.SetLocalEulerAngles({0, 0, c.degrees});
        parent.SetLocalScale(c.scale);
        UIElement& child = parent.CreateChild("Child");
        Vector3 target{123.5f, 456.25f, 0.0f};
        child.SetPosition(target);
        EXPECT_NEAR(child.position().x, target.x, 1e-2f) << c.degrees;
        EXPECT_NEAR(child.position().y, target.y, 1e-2f) << c.degrees;
        parent.Destroy();
    }
}

TEST(WorldPosition, ChildOffsetTurnsWithItsParent) {
    UISystem ui;
    Canvas canvas(ui, "Main");
    UIElement& parent = canvas.root().CreateChild("Parent");
    // A positive angle turns anticlockwise with y pointing up, so the child's offset of 100 to the
    // right ends up 100 above the centre. The child's own local angle stays 0, because the turn
    // belongs to the parent.
    parent.SetLocalEulerAngles({0, 0, 90});
    UIElement& child = parent.CreateChild("Child");
    child.SetAnchoredPosition({100, 0});
    Vector2 centre(canvas.size() * 0.5f);
    EXPECT_NEAR(child.ScreenCenter().x, centre.x, 1e-3f);
    EXPECT_NEAR(child.ScreenCenter().y, centre.y + 100, 1e-3f);
    EXPECT_NEAR(child.localEulerAngles().z, 0.0f, 1e-4f);
    EXPECT_NEAR(parent.localEulerAngles().z, 90.0f, 1e-3f);
}

TEST(Hierarchy, ReparentingRefusesCyclesAndTheRoot) {
    UISystem ui;
    Canvas canvas(ui, "Main");
    Canvas other(ui, "Other");
    UIElement& a = canvas.root().CreateChild("A");
    UIElement& b = a.CreateChild("B");
    // Captures from here on, so the warning checked below comes from the refused moves.
    LogCapture log;
    // A move under a descendant or under itself would cut the element off from the tree in a loop,
    // and a root has to stay with its canvas. Each refusal returns false and leaves the parent as
    // it was.
    EXPECT_FALSE(a.SetParent(b));
    EXPECT_FALSE(a.SetParent(a));
    EXPECT_FALSE(canvas.root().SetParent(other.root()));
    EXPECT_EQ(b.parent(), &a);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "own subtree"));

    // A move to another canvas is allowed. The element changes its canvas and its path, and leaves
    // its old parent's list of children.
    EXPECT_TRUE(b.SetParent(other.root()));
    EXPECT_EQ(&b.canvas(), &other);
    EXPECT_EQ(b.Path(), "Other/B");
    EXPECT_EQ(a.childCount(), 0u);
}

TEST(Hierarchy, SiblingIndexAndFind) {
    UISystem ui;
    Canvas canvas(ui, "Main");
    UIElement& panel = canvas.root().CreateChild("Panel");
    UIElement& first = panel.CreateChild("First");
    UIElement& second = panel.CreateChild("Second");
    UIElement& deep = second.CreateChild("Deep");
    EXPECT_EQ(first.GetSiblingIndex(), 0);
    // The order is now Second, First. An index beyond the end, such as the 99 below, is limited to
    // the last place, which is 1 with two children.
    first.SetAsLastSibling();
    EXPECT_EQ(panel.GetChild(0), &second);
    EXPECT_EQ(first.GetSiblingIndex(), 1);
    second.SetSiblingIndex(99);
    EXPECT_EQ(second.GetSiblingIndex(), 1);

    EXPECT_EQ(canvas.root().Find("Panel/Second/Deep"), &deep);
    // Paths start at the children of the element that is asked, so its own name is not part of
    // them.
    EXPECT_EQ(panel.Find("Second/Deep"), &deep);
    EXPECT_EQ(panel.Find("Deep"), nullptr) << "paths go one level per name";
    EXPECT_EQ(panel.Find(""), nullptr);
    EXPECT_EQ(deep.Path(), "Main/Panel/Second/Deep");
}

// Destruction has two stages. The watches, the active state and Find report the end immediately,
// while the object itself stays in its parent's list until the system clears it out later.
TEST(Hierarchy, DestroyEndsTheSubtreeAtOnceAndFreesLater) {
    UISystem ui;
    Canvas canvas(ui, "Main");
    UIElement& panel = canvas.root().CreateChild("Panel");
    UIElement& child = panel.CreateChild("Child");
    LifeWatch panelWatch = panel.Watch();
    LifeWatch childWatch = child.Watch();
    panel.Destroy();
    EXPECT_FALSE(panelWatch.Alive());
    EXPECT_FALSE(childWatch.Alive());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_EQ(canvas.root().Find("Panel"), nullptr);
    // Using panel here still works because it has not been freed yet. The new child shares its
    // parent's fate from the start.
    LifeWatch late = panel.CreateChild("Late").Watch();
    EXPECT_FALSE(late.Alive()) << "a child made under a destroyed parent is destroyed too";
    EXPECT_EQ(canvas.root().childCount(), 1u);
    // The hit test is called for its side effect: it clears out destroyed elements, so the count
    // drops from 1 to 0. From here on the references to panel and child no longer point to live
    // objects.
    ui.RaycastAll({0, 0});
    EXPECT_EQ(canvas.root().childCount(), 0u);
}

}  // namespace

namespace {

// Ends the system while a canvas still exists, the reverse of the usual order. The canvas must
// then go on answering from fallback values and be destroyed without a system to sign off from.
TEST(CanvasLifetime, OutlivingItsSystemIsReportedAndSafe) {
    // Set up before the system so that it is still capturing when the system's end logs the error.
    LogCapture log;
    auto ui = std::make_unique<UISystem>();
    ui->SetScreenSize({540, 960});
    auto canvas = std::make_unique<Canvas>(*ui, "Late");
    UIElement& panel = canvas->root().CreateChild("Panel");
    ui.reset();
    EXPECT_FALSE(UISystem::Exists());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "outlive their interface system"));
    EXPECT_EQ(canvas->size(), Vector2(1080, 1920));
    // The centre shows the change of scale: with the 540 x 960 screen it was 270, 480, and without
    // a system one unit is one pixel. The canvas size is 1080 x 1920 units in both states, so it
    // alone would not tell them apart.
    EXPECT_EQ(panel.ScreenCenter(), Vector2(540, 960));
    // Done explicitly to run the canvas's destructor, and that of its panel, while no system
    // exists.
    canvas.reset();
}

}  // namespace
