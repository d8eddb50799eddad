#pragma once

#include <map>
#include <memory>
#include <utility>

#include "engine/render/GlRenderer.h"
#include "engine/render/Window.h"

// Offscreen windows with their renderers, one per size, kept for the whole test program:
// opening a GL context is the slow part of these tests.
class LookWindow {
public:
    static engine::GlRenderer* Renderer(int width, int height) {
        static std::map<std::pair<int, int>, LookWindow> windows;
        auto [entry, added] = windows.try_emplace({width, height});
        if (added) {
            engine::WindowSettings settings;
            settings.size = {width, height};
            settings.vsync = false;
            settings.resizable = false;
            entry->second.window = engine::Window::Open(settings);
            if (entry->second.window) {
                entry->second.renderer = engine::GlRenderer::Create(*entry->second.window);
            }
        }
        return entry->second.renderer.get();
    }

    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::GlRenderer> renderer;
};
