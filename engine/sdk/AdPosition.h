#pragma once

namespace engine {

enum class AdAnchor { Top, Bottom, TopCenter, BottomCenter, Custom };

// Where a banner stands: at an edge of the screen, or (Custom) with its top-left corner at x, y
// in density-independent points from the screen's top-left corner.
struct AdPosition {
    AdAnchor anchor = AdAnchor::Top;
    int x = 0;
    int y = 0;
};

}  // namespace engine
