#pragma once

#include "engine/render/RenderList.h"
#include "engine/render/WindowSize.h"

namespace engine {

// Gathers what to draw from the live cameras, lights, renderers, shadows and texts. Only
// enabled components on active objects count; destroyed ones never do.
class SceneCollector {
public:
    // Gives every camera the screen's pixel size, so screen points match what is shown.
    static void UpdateCameras(const WindowSize& screen);
    static void Collect(const WindowSize& screen, RenderList& out);
};

}  // namespace engine
