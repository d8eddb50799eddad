/*
 * Updates the cameras for a fixed screen size each frame without drawing, and turns down
 * screenshot requests with a logged warning.
 */
#include "engine/render/NullRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/SceneCollector.h"

namespace engine {

void NullRenderer::RenderFrame() {
    SceneCollector::UpdateCameras(screen);
}

bool NullRenderer::RequestScreenshot(const std::string& path) {
    Log::Warning("No screenshot in a headless run: " + path + " is not written");
    return false;
}

}  // namespace engine
