#pragma once

#include <memory>

#include "engine/render/GlRenderer.h"
#include "engine/render/Window.h"

namespace engine::test {

// One offscreen window and renderer for the whole test program: opening a GL context is the
// slow part of these tests.
struct GlTestWindow {
    static constexpr int Width = 180;
    static constexpr int Height = 320;

    static GlTestWindow& Get() {
        static GlTestWindow instance;
        return instance;
    }

    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderer> renderer;

private:
    GlTestWindow() {
        WindowSettings settings;
        settings.size = {Width, Height};
        settings.vsync = false;
        window = Window::Open(settings);
        if (window) {
            renderer = GlRenderer::Create(*window);
        }
    }
};

}  // namespace engine::test
