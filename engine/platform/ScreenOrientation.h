/*
 * Names the orientations that Screen reports, with Unknown for none determined.
 */
#pragma once

namespace engine {

enum class ScreenOrientation {
    Unknown,
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight
};

}  // namespace engine
