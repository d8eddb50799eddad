#pragma once

#include "engine/render/Renderer.h"

namespace engine {

// The renderer of headless runs: no window and no GL call, ever. Cameras still get the screen
// size, so screen points and rays work as in a window of that size.
class NullRenderer final : public Renderer {
public:
    explicit NullRenderer(WindowSize screen = {}) : screen(screen) {}

    void RenderFrame() override;
    WindowSize ScreenSize() const override { return screen; }
    bool RequestScreenshot(const std::string& path) override;

private:
    WindowSize screen;
};

}  // namespace engine
