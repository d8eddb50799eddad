#pragma once

#include "engine/platform/ScreenRect.h"

namespace engine {

// The page's safe area: the part of the browser's viewport that no notch, rounded corner or
// system bar covers, as the page's CSS sees it (env(safe-area-inset-*), which needs the page's
// viewport to say viewport-fit=cover), and the game's canvas, both in CSS pixels, SDL's window
// units in the browser.
class PageSafeArea {
public:
    // The viewport less its insets, from the viewport's top left.
    static ScreenRect Viewport();
    // Where the canvas lies in the viewport.
    static ScreenRect Canvas();
};

}  // namespace engine
