#pragma once

#include <SDL.h>

#include "engine/platform/ScreenOrientation.h"
#include "engine/platform/ScreenRect.h"

namespace engine {

// The screen as the game sees it through its window. Headless (no window) the game counts as
// upright and has no safe area to report (an empty rectangle).
class Screen {
public:
    // Asks the platform to keep the game upright; call before the window is created.
    static void RequestPortrait();

    static ScreenOrientation Orientation(SDL_Window* window);
    static bool IsPortrait(ScreenOrientation orientation);
    // The window's shape decides portrait or landscape, since that is what the player sees;
    // the display tells which way up where it agrees with that shape (a phone turned over).
    static ScreenOrientation Classify(SDL_DisplayOrientation display, int windowWidth,
                                      int windowHeight);

    // The part of the window that nothing of the system covers (panels, bars), in window
    // coordinates: a fullscreen window (a phone's) cut to the display's usable bounds. A desktop
    // window is the player's to move and size, so the whole of it is safe, even where it hangs
    // off the display. SDL2 does not report display cut-outs. In the browser the window is the
    // canvas, and what the page's safe-area insets leave of it is safe (PageSafeArea).
    static ScreenRect SafeArea(SDL_Window* window);
    // The window (in screen coordinates) cut to the display's usable bounds, moved into window
    // coordinates; the whole window when they do not overlap.
    static ScreenRect SafeAreaWithin(ScreenRect window, ScreenRect usable);
};

}  // namespace engine
