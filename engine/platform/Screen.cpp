/*
 * Derives the orientation and the safe area from SDL's window and display data. Classify and
 * SafeAreaWithin are plain calculations on numbers, and Orientation and SafeArea feed them with
 * what SDL or the browser page reports. When the display cannot be queried, the results fall back
 * to the window's own shape and size.
 */
#include "engine/platform/Screen.h"

#include <algorithm>

#if defined(__EMSCRIPTEN__)
#include "engine/platform/browser/PageSafeArea.h"
#endif

namespace engine {

void Screen::RequestPortrait() {
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
}

bool Screen::IsPortrait(ScreenOrientation orientation) {
    return orientation == ScreenOrientation::Portrait ||
           orientation == ScreenOrientation::PortraitUpsideDown;
}

// The window's shape decides between portrait and landscape, and the display only tells which way
// up. A 1080x1920 window is portrait even if the display reports landscape, and a square one
// counts as portrait.
ScreenOrientation Screen::Classify(SDL_DisplayOrientation display, int windowWidth,
                                   int windowHeight) {
    if (windowWidth <= 0 || windowHeight <= 0) {
        return ScreenOrientation::Unknown;
    }
    if (windowHeight >= windowWidth) {
        return display == SDL_ORIENTATION_PORTRAIT_FLIPPED ? ScreenOrientation::PortraitUpsideDown
                                                           : ScreenOrientation::Portrait;
    }
    return display == SDL_ORIENTATION_LANDSCAPE_FLIPPED ? ScreenOrientation::LandscapeRight
                                                        : ScreenOrientation::LandscapeLeft;
}

ScreenOrientation Screen::Orientation(SDL_Window* window) {
    if (window == nullptr) {
        return ScreenOrientation::Portrait;
    }
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    const int display = SDL_GetWindowDisplayIndex(window);
    const SDL_DisplayOrientation displayOrientation =
        display >= 0 ? SDL_GetDisplayOrientation(display) : SDL_ORIENTATION_UNKNOWN;
    return Classify(displayOrientation, width, height);
}

// Intersects the two rectangles and gives the result relative to the window's corner. A window at
// (100, 50) of 800x600 with usable space at (0, 80) of 1920x1000 gives {0, 30, 800, 570}.
ScreenRect Screen::SafeAreaWithin(ScreenRect window, ScreenRect usable) {
    const int left = std::max(window.x, usable.x);
    const int top = std::max(window.y, usable.y);
    const int right = std::min(window.x + window.width, usable.x + usable.width);
    const int bottom = std::min(window.y + window.height, usable.y + usable.height);
    // Without any overlap the whole window is used, so callers don't get an empty area for a
    // window that has a size.
    if (right <= left || bottom <= top) {
        return {0, 0, std::max(0, window.width), std::max(0, window.height)};
    }
    return {left - window.x, top - window.y, right - left, bottom - top};
}

ScreenRect Screen::SafeArea(SDL_Window* window) {
    if (window == nullptr) {
        return {};
    }
#if defined(__EMSCRIPTEN__)
    // The canvas is the window; what the page's insets leave of it is safe.
    return SafeAreaWithin(PageSafeArea::Canvas(), PageSafeArea::Viewport());
#else
    ScreenRect rect;
    SDL_GetWindowPosition(window, &rect.x, &rect.y);
    SDL_GetWindowSize(window, &rect.width, &rect.height);
    const Uint32 fullscreen = SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Outside fullscreen the whole window counts as safe, and the display's usable bounds are not
    // consulted.
    if ((SDL_GetWindowFlags(window) & fullscreen) == 0) {
        return {0, 0, rect.width, rect.height};
    }
    const int display = SDL_GetWindowDisplayIndex(window);
    SDL_Rect usable;
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0) {
        return {0, 0, rect.width, rect.height};
    }
    // Both rectangles are in desktop coordinates, which is why the window's position was read as
    // well.
    return SafeAreaWithin(rect, {usable.x, usable.y, usable.w, usable.h});
#endif
}

}  // namespace engine
