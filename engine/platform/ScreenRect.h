#pragma once

namespace engine {

// A rectangle in window coordinates: origin at the top left, y down.
struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const ScreenRect&) const = default;
};

}  // namespace engine
