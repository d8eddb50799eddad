/*
 * Checks how Screen turns a window's size and the display's report into an orientation and a safe
 * area. Classify and SafeAreaWithin work on plain numbers and are tested with tables. Orientation
 * and SafeArea take an SDL window, so they are tried with a null pointer and then with real hidden
 * windows, where a video driver exists.
 */
#include "engine/platform/Screen.h"

#include <gtest/gtest.h>

using engine::Screen;
using engine::ScreenOrientation;
using engine::ScreenRect;

TEST(Screen, TheWindowsShapeDecidesAndTheDisplayTellsWhichWayUp) {
    struct Case {
        SDL_DisplayOrientation display;
        int width;
        int height;
        ScreenOrientation expected;
    };
    // The display's report counts when it agrees with the window's shape: a 540x960 window on a
    // landscape display is still Portrait, and a 1920x1080 window on a flipped portrait display
    // falls back to LandscapeLeft. The 800x800 square is Portrait, and a side of zero or less
    // gives Unknown.
    const Case cases[] = {
        {SDL_ORIENTATION_UNKNOWN, 540, 960, ScreenOrientation::Portrait},
        {SDL_ORIENTATION_PORTRAIT, 1080, 1920, ScreenOrientation::Portrait},
        {SDL_ORIENTATION_PORTRAIT_FLIPPED, 1080, 1920, ScreenOrientation::PortraitUpsideDown},
        {SDL_ORIENTATION_LANDSCAPE, 540, 960, ScreenOrientation::Portrait},  // desktop monitor
        {SDL_ORIENTATION_LANDSCAPE, 1920, 1080, ScreenOrientation::LandscapeLeft},
        {SDL_ORIENTATION_LANDSCAPE_FLIPPED, 1920, 1080, ScreenOrientation::LandscapeRight},
        {SDL_ORIENTATION_PORTRAIT_FLIPPED, 1920, 1080, ScreenOrientation::LandscapeLeft},
        {SDL_ORIENTATION_PORTRAIT, 800, 800, ScreenOrientation::Portrait},
        {SDL_ORIENTATION_PORTRAIT, 0, 800, ScreenOrientation::Unknown},
        {SDL_ORIENTATION_PORTRAIT, 800, -1, ScreenOrientation::Unknown},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Screen::Classify(c.display, c.width, c.height), c.expected)
            << c.display << " " << c.width << "x" << c.height;
    }
    EXPECT_TRUE(Screen::IsPortrait(ScreenOrientation::PortraitUpsideDown));
    EXPECT_FALSE(Screen::IsPortrait(ScreenOrientation::LandscapeRight));
    EXPECT_FALSE(Screen::IsPortrait(ScreenOrientation::Unknown));
    // A null window answers Portrait, unlike a window with an impossible size, which is Unknown
    // and so not portrait.
    EXPECT_EQ(Screen::Orientation(nullptr), ScreenOrientation::Portrait);
}

TEST(Screen, SafeAreaIsTheWindowCutToTheUsableBounds) {
    struct Case {
        const char* what;
        ScreenRect window;
        ScreenRect usable;
        ScreenRect expected;
    };
    // Results are in the window's own coordinates. With usable space starting at y 32, a window at
    // y 0 loses its top 32 rows, leaving y 32 and height 960 - 32 = 928. A window at x 1600 keeps
    // 1920 - 1600 = 320 columns. One with no overlap at all gets its full area back, not an empty
    // one.
    const Case cases[] = {
        {"inside", {100, 100, 540, 960}, {0, 0, 1920, 1080}, {0, 0, 540, 960}},
        {"under a top bar", {100, 0, 540, 960}, {0, 32, 1920, 1048}, {0, 32, 540, 928}},
        {"over the right edge", {1600, 50, 540, 960}, {0, 0, 1920, 1080}, {0, 0, 320, 960}},
        {"off the display", {3000, 0, 540, 960}, {0, 0, 1920, 1080}, {0, 0, 540, 960}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Screen::SafeAreaWithin(c.window, c.usable), c.expected) << c.what;
    }
    EXPECT_EQ(Screen::SafeArea(nullptr), ScreenRect{});
}

TEST(Screen, ARealWindowIsUprightWhenTallerThanWide) {
    // SDL counts these calls, so the SDL_QuitSubSystem at the end balances this one.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        GTEST_SKIP() << "no video driver: " << SDL_GetError();
    }
    SDL_Window* window = SDL_CreateWindow("screen test", 0, 0, 270, 480, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    EXPECT_TRUE(Screen::IsPortrait(Screen::Orientation(window)));
    const ScreenRect safe = Screen::SafeArea(window);
    EXPECT_GT(safe.width, 0);
    // Upper bounds are used because the real display's usable area may cut the window by an
    // unknown amount.
    EXPECT_LE(safe.width, 270);
    EXPECT_LE(safe.height, 480);
    SDL_DestroyWindow(window);

    // A window hanging off the display: the game does not squeeze its interface for that.
    SDL_DisplayMode mode;
    ASSERT_EQ(SDL_GetCurrentDisplayMode(0, &mode), 0) << SDL_GetError();
    // The height comes from the display mode, so the window sticks out on any screen: it runs from
    // -40 down to mode.h + 160. SafeAreaWithin by itself would trim a window that crosses an edge,
    // so SafeArea has to decide against the trim here.
    window = SDL_CreateWindow("screen test", -40, -40, 360, mode.h + 200, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    EXPECT_EQ(Screen::SafeArea(window), (ScreenRect{0, 0, 360, mode.h + 200}));
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
