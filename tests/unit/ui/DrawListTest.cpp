/*
 * Builds the draw list for small element trees and checks the numbers a renderer would receive.
 * Elements become quads of four vertices in draw order, and neighbouring quads share a command as
 * long as their texture, scissor and holes agree. Position, colour, shape and fill travel in the
 * vertices, while scissor rectangles and holes belong to the command. Several tests reuse one
 * canvas for many cases and destroy each case's elements before the next, since the expected
 * counts cover everything on it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {

// Headless: what would be drawn, checked without any GL.
class DrawListTest : public ::testing::Test {
protected:
    Image& Add(UIElement& parent, const std::string& name, Vector2 position, Vector2 size) {
        Image& image = parent.CreateChild<Image>(name);
        image.SetAnchoredPosition(position);
        image.SetSizeDelta(size);
        return image;
    }
    // Builds a fresh list on each call, so a test sees the tree as it is now, with nothing left
    // from an earlier build.
    UIDrawList Build() {
        UIDrawList list;
        ui.BuildDrawList(list);
        return list;
    }

    UISystem ui;
    Canvas canvas{ui, "Main"};
};

TEST_F(DrawListTest, QuadCornersLandOnTheScreen) {
    ui.SetScreenSize({540, 960});
    Image& image = Add(canvas.root(), "Image", {100, 200}, {300, 100});
    image.SetCornerRadius(25);
    UIDrawList list = Build();
    ASSERT_EQ(list.quadCount(), 1u);
    const auto& v = list.vertices();
    // Centre 640, 1160 units = 320, 580 px; half size 75 x 25 px.
    EXPECT_EQ(v[0].position, Vector2(245, 555));
    EXPECT_EQ(v[2].position, Vector2(395, 605));
    EXPECT_EQ(v[0].local, Vector2(-150, -50)) << "shape coordinates stay in local units";
    // Half width, half height and corner radius, in the same unscaled units as local; the
    // half-size screen does not change them.
    EXPECT_EQ(v[0].shape, Vector4(150, 50, 25, 0));
    // Corner 0 is bottom left and corner 3 top left. Screen y points up while texture v points
    // down, so the bottom edge has v = 1.
    EXPECT_EQ(v[0].uv, Vector2(0, 1)) << "the bottom edge samples the last texture row";
    EXPECT_EQ(v[3].uv, Vector2(0, 0));
}

TEST_F(DrawListTest, AlphaMultipliesDownTheTree) {
    // The drawn alpha is the colour's alpha times the groups that apply. Two halves give 0.5 * 0.5
    // * 0.8 = 0.2; when the inner group ignores its parents the outer factor drops out, leaving
    // 0.5 * 0.8 = 0.4. The last case means that a group at zero alpha must not simply end the walk
    // down its subtree, because a group further down may still show.
    struct Case {
        const char* label;
        float outer;
        float inner;
        bool innerIgnoresParents;
        float colourAlpha;
        float drawn;
    } cases[] = {
        {"no groups", 1, 1, false, 0.8f, 0.8f},
        {"two halves", 0.5f, 0.5f, false, 0.8f, 0.2f},
        {"inner starts afresh", 0.5f, 0.5f, true, 0.8f, 0.4f},
        {"hidden outer, ignoring inner still shows", 0.0f, 1.0f, true, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        UIElement& outer = canvas.root().CreateChild("Outer");
        outer.AddAlphaGroup().SetAlpha(c.outer);
        UIElement& inner = outer.CreateChild("Inner");
        inner.AddAlphaGroup().SetAlpha(c.inner);
        inner.alphaGroup()->SetIgnoreParentGroups(c.innerIgnoresParents);
        Add(inner, "Image", {0, 0}, {10, 10}).SetAlpha(c.colourAlpha);
        UIDrawList list = Build();
        ASSERT_EQ(list.quadCount(), 1u) << c.label;
        EXPECT_NEAR(list.vertices()[0].color.a, c.drawn, 1e-6f) << c.label;
        // Without this the next round would find two quads and fail on the count.
        outer.Destroy();
    }
}

TEST_F(DrawListTest, InvisibleThingsDrawNothing) {
    // Four separate reasons to draw nothing: an inactive parent, a group faded to zero, a side of
    // zero length and an empty fill. One count at the end covers them together, so a failure does
    // not tell which one drew.
    UIElement& hidden = canvas.root().CreateChild("Hidden");
    Add(hidden, "Child", {0, 0}, {10, 10});
    hidden.SetActive(false);
    Add(canvas.root(), "Faded", {0, 0}, {10, 10}).AddAlphaGroup().SetAlpha(0);
    Add(canvas.root(), "Flat", {0, 0}, {0, 10});
    Image& empty = Add(canvas.root(), "EmptyFill", {0, 0}, {10, 10});
    empty.SetFillMethod(FillMethod::Radial360);
    empty.SetFillAmount(0);
    EXPECT_EQ(Build().quadCount(), 0u);
}

TEST_F(DrawListTest, FillSettingsReachTheShader) {
    constexpr float pi = std::numbers::pi_v<float>;
    // The expected vector holds the mode (0 none, 1 horizontal, 2 radial), the amount, the origin
    // and the direction. For horizontal fills the origin is 0 for left and 1 for right, and the
    // direction stays 0. For radial fills it is the start angle in radians, with right at 0 and
    // top at pi / 2, and the last number is 1 for clockwise. A full radial fill turns into mode 0,
    // and 7.0 is treated as full. The row of -1 values is this test's own mark for "no quad
    // expected".
    struct Case {
        FillMethod method;
        FillOrigin origin;
        bool clockwise;
        float amount;
        Vector4 fill;
    } cases[] = {
        {FillMethod::None, FillOrigin::Left, true, 0.3f, {0, 0, 0, 0}},
        {FillMethod::Horizontal, FillOrigin::Left, true, 0.3f, {1, 0.3f, 0, 0}},
        {FillMethod::Horizontal, FillOrigin::Right, true, 0.3f, {1, 0.3f, 1, 0}},
        {FillMethod::Radial360, FillOrigin::Bottom, true, 0.6f, {2, 0.6f, -pi / 2, 1}},
        {FillMethod::Radial360, FillOrigin::Top, false, 0.6f, {2, 0.6f, pi / 2, 0}},
        {FillMethod::Radial360, FillOrigin::Left, true, 0.6f, {2, 0.6f, pi, 1}},
        {FillMethod::Radial360, FillOrigin::Right, true, 0.6f, {2, 0.6f, 0, 1}},
        {FillMethod::Radial360, FillOrigin::Right, true, 1.0f, {0, 0, 0, 0}},
        {FillMethod::Radial360, FillOrigin::Right, true, 7.0f, {0, 0, 0, 0}},
        {FillMethod::Horizontal, FillOrigin::Left, true, NAN, {-1, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        Image& image = Add(canvas.root(), "Fill", {0, 0}, {10, 10});
        image.SetFillMethod(c.method);
        image.SetFillOrigin(c.origin);
        image.SetFillClockwise(c.clockwise);
        image.SetFillAmount(c.amount);
        UIDrawList list = Build();
        if (c.fill.x < 0) {
            EXPECT_EQ(image.fillAmount(), 0.0f) << "not a number empties the fill";
            EXPECT_EQ(list.quadCount(), 0u);
        } else {
            ASSERT_EQ(list.quadCount(), 1u);
            const Vector4& f = list.vertices()[0].fill;
            for (int i = 0; i < 4; ++i) {
                EXPECT_NEAR(f[i], c.fill[i], 1e-6f)
                    << static_cast<int>(c.method) << " " << static_cast<int>(c.origin) << " " << i;
            }
        }
        image.Destroy();
    }
}

TEST_F(DrawListTest, MasksClipTheirSubtreeToTheirScreenBox) {
    UIElement& outer = canvas.root().CreateChild("Outer");
    // Centred at 540, 960, so the outer mask is 340..740 by 760..1160. The inner one is 540..840
    // by 910..1010; their overlap is 540..740 by 910..1010, hence 200 x 100 for the nested image.
    outer.SetSizeDelta({400, 400});
    outer.SetClipsChildren(true);
    Add(outer, "Direct", {0, 0}, {1000, 1000});
    UIElement& inner = outer.CreateChild("Inner");
    inner.SetAnchoredPosition({150, 0});
    inner.SetSizeDelta({300, 100});
    inner.SetClipsChildren(true);
    Add(inner, "Nested", {0, 0}, {1000, 1000});
    // Comes after the masked subtree and must not inherit its scissor, which forces a third
    // command.
    Add(canvas.root(), "Free", {0, 0}, {10, 10});
    UIDrawList list = Build();
    ASSERT_EQ(list.commands().size(), 3u);
    EXPECT_EQ(list.commands()[0].scissor, Rect2D(340, 760, 400, 400));
    EXPECT_EQ(list.commands()[1].scissor, Rect2D(540, 910, 200, 100)) << "both masks at once";
    EXPECT_FALSE(list.commands()[2].scissor.has_value());
}

TEST_F(DrawListTest, HolesGoWithTheirOverlayOnly) {
    ui.SetScreenSize({540, 960});
    Image& shade = canvas.root().CreateChild<Image>("Shade");
    shade.SetAnchors({0, 0}, {1, 1});
    shade.SetSizeDelta({0, 0});
    shade.SetHoleCornerRadius(20);
    UIElement& open = shade.CreateChild("Open");
    open.SetSizeDelta({200, 100});
    // An inactive element is accepted as a hole and counted, but nothing is cut for it, so the
    // command lists one hole while holeCount gives two.
    UIElement& closed = canvas.root().CreateChild("Closed");
    closed.SetActive(false);
    ASSERT_TRUE(shade.AddHole(open));
    ASSERT_TRUE(shade.AddHole(closed));
    ASSERT_TRUE(shade.AddHole(open)) << "adding twice keeps one";
    // Neither image has a texture, so the holes alone keep this one in a command of its own.
    Add(canvas.root(), "Above", {0, 0}, {10, 10});
    UIDrawList list = Build();
    ASSERT_EQ(list.commands().size(), 2u);
    ASSERT_EQ(list.commands()[0].holes.size(), 1u);
    EXPECT_EQ(list.commands()[0].holes[0].screenRect, Rect2D(220, 455, 100, 50));
    EXPECT_EQ(list.commands()[0].holes[0].cornerRadius, 10.0f) << "canvas units to pixels";
    EXPECT_TRUE(list.commands()[1].holes.empty());
    EXPECT_EQ(shade.holeCount(), 2u);

    LogCapture log;
    std::vector<UIElement*> more;
    // Two places are taken already and four is the limit, so the first two of these fit and the
    // third is refused with a warning.
    for (int i = 0; i < 3; ++i) {
        more.push_back(&canvas.root().CreateChild("More" + std::to_string(i)));
    }
    EXPECT_TRUE(shade.AddHole(*more[0]));
    EXPECT_TRUE(shade.AddHole(*more[1]));
    EXPECT_FALSE(shade.AddHole(*more[2]));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "holes"));
    // Destruction takes effect on the count at once: 4 drops to 3, the refused element then fits,
    // and removing open brings 4 back to 3.
    more[0]->Destroy();
    EXPECT_EQ(shade.holeCount(), 3u);
    EXPECT_TRUE(shade.AddHole(*more[2])) << "a destroyed hole frees its place";
    shade.RemoveHole(open);
    EXPECT_EQ(shade.holeCount(), 3u);
}

TEST_F(DrawListTest, RunsOfOneTextureShareACommand) {
    auto texture = UITexture::Create(1, 1, UITextureFormat::Rgba8, {255, 255, 255, 255});
    // Each image gets its own Sprite, yet the two share a command because it is the texture that
    // is compared.
    for (const char* name : {"S1", "S2"}) {
        Add(canvas.root(), name, {0, 0}, {10, 10}).SetSprite(Sprite::Whole(texture));
    }
    Add(canvas.root(), "Plain", {0, 0}, {10, 10});
    // The same texture again, but Plain lies between. Merging it into the first command would draw
    // it below Plain, so it starts a new one at quad 3.
    Add(canvas.root(), "S3", {0, 0}, {10, 10}).SetSprite(Sprite::Whole(texture));
    UIDrawList list = Build();
    ASSERT_EQ(list.commands().size(), 3u);
    EXPECT_EQ(list.commands()[0].quadCount, 2u);
    EXPECT_EQ(list.commands()[1].texture, nullptr);
    EXPECT_EQ(list.commands()[2].firstQuad, 3u);
}

TEST_F(DrawListTest, CanvasesDrawInSortOrder) {
    // Made in an order that differs from the sort order, so creation order cannot pass by chance.
    // With four vertices per quad, the three images start at vertices 0, 4 and 8.
    Canvas top(ui, "Top", 5);
    Canvas bottom(ui, "Bottom", -5);
    Add(top.root(), "T", {0, 0}, {10, 10}).SetColor({0, 0, 1});
    Add(canvas.root(), "M", {0, 0}, {10, 10}).SetColor({0, 1, 0});
    Add(bottom.root(), "B", {0, 0}, {10, 10}).SetColor({1, 0, 0});
    UIDrawList list = Build();
    ASSERT_EQ(list.quadCount(), 3u);
    EXPECT_EQ(list.vertices()[0].color, Color(1, 0, 0));
    EXPECT_EQ(list.vertices()[4].color, Color(0, 1, 0));
    EXPECT_EQ(list.vertices()[8].color, Color(0, 0, 1));
}

}  // namespace
