#pragma once

namespace engine {

// How a canvas scales its reference resolution to the screen.
enum class ScreenMatchMode {
    // Blends matching the width and matching the height (the canvas's match value).
    MatchWidthOrHeight,
    // Scales by the side that is shorter against the reference, so the whole reference
    // rectangle fits on any screen shape and the canvas only grows beyond it.
    Expand,
};

}  // namespace engine
