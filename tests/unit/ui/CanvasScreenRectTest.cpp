/*
 * Checks a canvas confined to part of the window, from layout through drawing to hit testing. The
 * rectangle is given in window pixels and sets both the scale and the origin of the canvas, so
 * positions convert by multiplying units by 450 / 1080 and adding 415 to x. The same rectangle
 * then cuts what is drawn and limits which taps arrive. A canvas without one uses the whole
 * window.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {

// A phone's 9:16 screen in the middle of a 1280 x 800 desktop window, with a phone layout of
// 1080 x 1920 units inside it: 450 / 1080 pixels per unit.
class CanvasScreenRectTest : public ::testing::Test {
protected:
    CanvasScreenRectTest() {
        ui.SetScreenSize({1280, 800});
        phone.SetScreenRect(Phone);
    }

    static constexpr Rect2D Phone{415, 0, 450, 800};
    UISystem ui;
    Canvas phone{ui, "Phone"};
};

void ExpectRectNear(const Rect2D& actual, const Rect2D& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

TEST_F(CanvasScreenRectTest, LaysOutAtTheReferenceSizeInsideTheRectangle) {
    EXPECT_NEAR(phone.scaleFactor(), 450.0f / 1080.0f, 1e-6f);
    EXPECT_NEAR(phone.size().x, 1080.0f, 1e-2f);
    EXPECT_NEAR(phone.size().y, 1920.0f, 1e-2f);
    // Pinned to the top right corner, which is at 865, 800 in the window. 108 x 192 units become
    // 45 x 80 pixels, so the lower left corner is 865 - 45 = 820 and 800 - 80 = 720.
    UIElement& corner = phone.root().CreateChild("Corner");
    corner.SetAnchors({1, 1}, {1, 1});
    corner.SetPivot({1, 1});
    corner.SetSizeDelta({108, 192});
    ExpectRectNear(corner.ScreenBounds(), {820, 720, 45, 80});
    const Vector2 centre = corner.ScreenCenter();
    EXPECT_NEAR(centre.x, 842.5f, 1e-3f);
    EXPECT_NEAR(centre.y, 760.0f, 1e-3f);

    corner.SetPosition({640, 400, 0});
    EXPECT_NEAR(corner.position().x, 640.0f, 1e-3f) << "screen points round-trip";

    // The window's notch covers its top 40 pixels, and so the phone's.
    ui.SetSafeArea({0, 0, 1280, 760});
    // The result is in canvas units: the 760 free pixels divided by 450 / 1080 give 1824. With y
    // pointing up, the notch shortens the height and leaves the origin at 0.
    ExpectRectNear(phone.safeArea(), {0, 0, 1080, 1824});
}

TEST_F(CanvasScreenRectTest, DrawsAndTakesTapsOnlyInsideTheRectangle) {
    Image& floor = phone.root().CreateChild<Image>("Floor");
    // About 1667 pixels wide at this scale, so without the cut it would cover the whole window.
    floor.SetSizeDelta({4000, 4000});
    int clicks = 0;
    floor.AddButton().OnClick.Subscribe(floor.Watch(), [&clicks] { ++clicks; });
    // Sort order -1 puts this canvas below the phone, which makes its quad command 0.
    Canvas window(ui, "Window", -1);
    Image& backdrop = window.root().CreateChild<Image>("Backdrop");
    backdrop.SetSizeDelta({100, 100});
    backdrop.SetAnchoredPosition({-400, 0});

    UIDrawList list;
    ui.BuildDrawList(list);
    ASSERT_EQ(list.commands().size(), 2u);
    EXPECT_FALSE(list.commands()[0].scissor.has_value()) << "a whole-screen canvas is not cut";
    EXPECT_EQ(list.commands()[1].scissor, Phone);

    // The backdrop does not interfere here: at 1280 / 1080 pixels per unit its left edge is at
    // about 107, just right of this point.
    EXPECT_TRUE(ui.RaycastAll({100, 400}).empty()) << "left of the phone";
    EXPECT_TRUE(ui.RaycastAll({1000, 400}).empty()) << "right of the phone";
    ASSERT_EQ(ui.RaycastAll({640, 400}).size(), 1u);
    ui.PointerDown({{100, 400}, 0});
    ui.PointerUp({{100, 400}, 0});
    ui.PointerDown({{640, 400}, 0});
    ui.PointerUp({{640, 400}, 0});
    EXPECT_EQ(clicks, 1);
}

TEST_F(CanvasScreenRectTest, ABadRectangleIsRefusedAndClearingGivesTheWholeScreenBack) {
    LogCapture log;
    for (const Rect2D& bad : {Rect2D{0, 0, 0, 100}, Rect2D{0, 0, 100, -1}, Rect2D{NAN, 0, 100, 100},
                              Rect2D{0, 0, INFINITY, 100}}) {
        // A refused rectangle leaves the previous one in force, so the same value is expected
        // after each attempt.
        phone.SetScreenRect(bad);
        EXPECT_EQ(phone.screenRect(), Phone);
    }
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "screen rectangle of canvas 'Phone'"));
    phone.ClearScreenRect();
    EXPECT_EQ(phone.screenOrigin(), Vector2(0, 0));
    // Back on the whole window the canvas matches the width again, 1280 / 1080.
    EXPECT_NEAR(phone.scaleFactor(), 1280.0f / 1080.0f, 1e-5f);
}

}  // namespace
