/*
 * Opens real SDL windows and compares their size and flags with the settings; it needs a video
 * driver that can provide a GL context.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/render/Window.h"

namespace engine {
namespace {

TEST(WindowTest, OpensAtTheAskedSizeAndReportsTheDrawableAfterAResize) {
    WindowSettings settings;
    settings.size = {120, 200};
    auto window = Window::Open(settings);
    ASSERT_TRUE(window) << "no offscreen window (SDL_VIDEODRIVER=offscreen?)";
    EXPECT_EQ(window->Size(), (WindowSize{120, 200}));
    EXPECT_EQ(window->DrawableSize(), (WindowSize{120, 200}));
    EXPECT_NE(window->glContext(), nullptr);
    EXPECT_NE(SDL_GetWindowFlags(window->sdlWindow()) & SDL_WINDOW_RESIZABLE, 0u);

    // No events are handled between the resize and the check, so DrawableSize must not depend on a
    // resize event having been processed.
    SDL_SetWindowSize(window->sdlWindow(), 150, 260);
    EXPECT_EQ(window->DrawableSize(), (WindowSize{150, 260}));
}

TEST(WindowTest, AFixedSizeWindowIsNotResizable) {
    WindowSettings settings;
    settings.size = {64, 64};
    // The first test leaves this setting alone and gets a resizable window, so that is the
    // default.
    settings.resizable = false;
    auto window = Window::Open(settings);
    ASSERT_TRUE(window);
    EXPECT_EQ(SDL_GetWindowFlags(window->sdlWindow()) & SDL_WINDOW_RESIZABLE, 0u);
}

}  // namespace
}  // namespace engine
