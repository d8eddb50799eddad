/*
 * Renders interface frames into a hidden window and judges them by single pixels, draw call counts
 * and buffer allocation counts. RenderTest brings up the GL context, the renderer and a default
 * font, in that order; a test then places elements, calls DrawFrame and inspects the result.
 * Positions and sizes are in canvas units around the parent's centre, while pixels count from the
 * lower left corner of the frame. A card at {0, 400} therefore has its centre at pixel 270, 480 +
 * 400 / 2 = 680.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "OffscreenGl.h"
#include "engine/render/Bitmap.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {

constexpr float Background[3] = {0.1f, 0.1f, 0.3f};

// Compares red, green and blue one by one and ignores alpha. The tolerance leaves room for
// rounding and blending.
bool Near(const std::array<int, 4>& pixel, int r, int g, int b, int tolerance = 12) {
    return std::abs(pixel[0] - r) <= tolerance && std::abs(pixel[1] - g) <= tolerance &&
           std::abs(pixel[2] - b) <= tolerance;
}

// Converts the clear colour to bytes with rounding, 0.1 to 26 and 0.3 to 77, and allows a
// deviation of just 3, so a faint tint over the background is noticed.
bool IsBackground(const std::array<int, 4>& pixel) {
    return Near(pixel, static_cast<int>(Background[0] * 255 + 0.5f),
                static_cast<int>(Background[1] * 255 + 0.5f),
                static_cast<int>(Background[2] * 255 + 0.5f), 3);
}

template <typename T>
T& Place(UIElement& parent, const std::string& name, Vector2 position, Vector2 size) {
    T& element = parent.CreateChild<T>(name);
    element.SetAnchoredPosition(position);
    element.SetSizeDelta(size);
    return element;
}

// The game's default window: 540 x 960 pixels, so one canvas unit is half a pixel.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok()) << gl.failure();
        ui.SetScreenSize({static_cast<float>(gl.width), static_cast<float>(gl.height)});
        // Needs the current GL context that gl made in its constructor, hence the check of gl.ok()
        // first. A failed assertion here ends SetUp and the test body is skipped.
        ASSERT_TRUE(ui.InitRendering());
        auto face = ui.fonts().LoadFace(COASTER_SOURCE_DIR "/content/fonts/DejaVuSans-Bold.ttf");
        ASSERT_NE(face, nullptr);
        ui.fonts().SetDefaultFace(face);
    }
    // Runs before the members are destroyed, so the renderer is shut down while its context still
    // exists.
    void TearDown() override { ui.ShutdownRendering(); }

    // The buffers are not swapped afterwards: pixels are read from the back buffer, whose content
    // is undefined after a swap.
    void DrawFrame() {
        gl.Clear(Background[0], Background[1], Background[2]);
        ui.Render();
    }

    // Declared first so that the context outlives ui and canvas, which are destroyed before it.
    OffscreenGl gl{540, 960};
    UISystem ui;
    Canvas canvas{ui, "Screen"};
};

TEST_F(RenderTest, RoundedCardWithTextAndOverlays) {
    Image& card = Place<Image>(canvas.root(), "Card", {0, 400}, {600, 300});
    card.SetColor({1.0f, 0.5f, 0.0f});
    card.SetCornerRadius(80);
    Text& label = Place<Text>(card, "Label", {0, 0}, {600, 300});
    label.SetText("Play");
    label.SetFontSize(100);
    label.SetOutline(Color::Black(), 6);

    Image& timer = Place<Image>(canvas.root(), "Timer", {-270, -300}, {300, 300});
    timer.SetColor({0.2f, 0.8f, 1.0f});
    timer.SetFillMethod(FillMethod::Radial360);
    timer.SetFillOrigin(FillOrigin::Top);
    timer.SetFillAmount(0.25f);

    UIElement& window = Place<UIElement>(canvas.root(), "Window", {270, -300}, {300, 300});
    window.SetClipsChildren(true);
    Place<Image>(window, "Big", {0, 0}, {600, 600}).SetColor({1, 0, 0});

    // Ground and shade share one rectangle, 0.15 * 960 = 144 pixels high. The ground is created
    // first so that the shade blends over it.
    Image& ground = canvas.root().CreateChild<Image>("Ground");
    ground.SetAnchors({0, 0}, {1, 0.15f});
    ground.SetSizeDelta({0, 0});
    ground.SetColor({0, 1, 0});
    Image& shade = canvas.root().CreateChild<Image>("Shade");
    shade.SetAnchors({0, 0}, {1, 0.15f});
    shade.SetSizeDelta({0, 0});
    shade.SetColor({0, 0, 0, 0.75f});
    UIElement& hole = Place<UIElement>(shade, "Hole", {0, 0}, {200, 120});
    ASSERT_TRUE(shade.AddHole(hole));

    DrawFrame();

    // Comes before the pixel checks, so the picture is written even when they fail.
    if (const char* dir = std::getenv("COASTER_UI_SCREENSHOT_DIR")) {
        Bitmap frame(gl.width, gl.height);
        frame.bytes() = gl.Frame();
        frame.WritePng(std::string(dir) + "/ui_render.png");
    }

    // Card: pixels 120..420 x 605..755, corner radius 40 px.
    EXPECT_TRUE(Near(gl.Pixel(130, 680), 255, 128, 0)) << "card body";
    EXPECT_TRUE(Near(gl.Pixel(270, 752), 255, 128, 0)) << "top edge, between the corners";
    // The corner's circle has its centre at 160, 715. This pixel is 37 away on both axes, about 52
    // in all, and so beyond the radius of 40.
    EXPECT_TRUE(IsBackground(gl.Pixel(123, 752))) << "cut corner";
    EXPECT_TRUE(IsBackground(gl.Pixel(110, 680))) << "outside the card";
    int white = 0, black = 0;
    // The scanned area stays at least 15 pixels inside the card's edges, so just the card, the
    // letters and their outline are counted.
    for (int y = 620; y < 740; ++y) {
        for (int x = 140; x < 400; ++x) {
            auto p = gl.Pixel(x, y);
            white += Near(p, 255, 255, 255, 30) ? 1 : 0;
            black += Near(p, 0, 0, 0, 30) ? 1 : 0;
        }
    }
    EXPECT_GT(white, 300) << "the letters";
    EXPECT_GT(black, 150) << "their outline";

    // Timer centred at 135, 330 with radius 75 px: a quarter from the top, clockwise.
    EXPECT_TRUE(Near(gl.Pixel(165, 360), 51, 204, 255)) << "upper right quarter filled";
    EXPECT_TRUE(IsBackground(gl.Pixel(105, 360))) << "upper left quarter empty";
    EXPECT_TRUE(IsBackground(gl.Pixel(165, 300))) << "lower right quarter empty";

    // Mask window centred at 405, 330, half size 75 px; its child is twice as large.
    EXPECT_TRUE(Near(gl.Pixel(455, 330), 255, 0, 0)) << "child inside the mask";
    // The child reaches x = 555 but the mask ends at 480, so this pixel is empty only because of
    // the clipping.
    EXPECT_TRUE(IsBackground(gl.Pixel(505, 330))) << "child clipped outside the mask";

    // Shade over the bottom 144 px with a 100 x 60 px hole in its middle at 270, 72.
    EXPECT_TRUE(Near(gl.Pixel(270, 72), 0, 255, 0)) << "ground seen through the hole";
    // The shade's alpha of 0.75 leaves a quarter of the green: 255 * 0.25 is about 64.
    EXPECT_TRUE(Near(gl.Pixel(100, 72), 0, 64, 0)) << "ground darkened by the shade";
}

TEST_F(RenderTest, HorizontalFillAndSpriteRegion) {
    Image& bar = Place<Image>(canvas.root(), "Bar", {0, 0}, {800, 100});
    bar.SetFillMethod(FillMethod::Horizontal);
    bar.SetFillOrigin(FillOrigin::Right);
    bar.SetFillAmount(0.5f);

    // A 2 x 1 texture, red then blue; the sprite shows only its right (blue) pixel.
    auto texture =
        UITexture::Create(2, 1, UITextureFormat::Rgba8, {255, 0, 0, 255, 0, 0, 255, 255});
    ASSERT_NE(texture, nullptr);
    Image& icon = Place<Image>(canvas.root(), "Icon", {0, 400}, {200, 200});
    // The region is x, y, width and height in texels. With the whole texture shown, the icon's
    // centre would fall on the border between red and blue.
    icon.SetSprite({texture, {1, 0, 1, 1}});

    DrawFrame();
    // Bar: pixels 70..470 x 455..505, filled from the right half way.
    EXPECT_TRUE(Near(gl.Pixel(400, 480), 255, 255, 255));
    EXPECT_TRUE(IsBackground(gl.Pixel(150, 480)));
    EXPECT_TRUE(Near(gl.Pixel(270, 680), 0, 0, 255));
}

TEST_F(RenderTest, QuadsOfTheSameStateShareOneDrawCall) {
    for (int i = 0; i < 50; ++i) {
        Place<Image>(canvas.root(), "Tile" + std::to_string(i), {i * 10.0f - 250, 0}, {8, 8});
    }
    DrawFrame();
    EXPECT_EQ(ui.lastDrawCalls(), 1);

    Place<Text>(canvas.root(), "Caption", {0, 300}, {400, 100}).SetText("Hi");
    Place<Image>(canvas.root(), "After", {0, -300}, {100, 100});
    DrawFrame();
    // The last image has the same state as the tiles but must be drawn after the text, so it
    // cannot join their batch. The count covers the latest frame alone; a running total would be
    // 4.
    EXPECT_EQ(ui.lastDrawCalls(), 3) << "tiles, then the text's atlas, then the plain image";
}

TEST_F(RenderTest, SteadyFramesWriteIntoTheBuffersTheyAlreadyHave) {
    for (int i = 0; i < 40; ++i) {
        Place<Image>(canvas.root(), "Tile" + std::to_string(i), {i * 10.0f - 200, 0}, {8, 8});
    }
    Text& caption = Place<Text>(canvas.root(), "Caption", {0, 300}, {400, 100});
    caption.SetText("Score 100");
    DrawFrame();
    // The first frame has the longest text, 8 visible letters against 6 for "Score 1", so later
    // frames never need more room than it did. The counter is a running total and must stand still
    // from here.
    const std::uint64_t first = ui.bufferAllocations();
    EXPECT_GT(first, 0u);
    for (int frame = 0; frame < 30; ++frame) {
        // A changing text, as a score or a timer, changes the amount of vertices a little.
        caption.SetText(frame % 2 == 0 ? "Score 1" : "Score 100");
        DrawFrame();
    }
    EXPECT_EQ(ui.bufferAllocations(), first);
}

}  // namespace
