#pragma once

#include <memory>
#include <string>

#include "engine/render/WindowSize.h"

struct SDL_Window;

namespace engine {

struct WindowSettings {
    std::string title = "Coaster Queue";
    WindowSize size;
    bool resizable = true;
    bool vsync = true;
};

// An SDL window with a current OpenGL ES 3.0 context. The renderer and the interface toolkit
// draw into the same context; the drawable size is in pixels (larger than the window size on
// high-density screens).
class Window {
public:
    // Gives nothing (and logs why) when the video system, the window or the context fails.
    static std::unique_ptr<Window> Open(const WindowSettings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    WindowSize Size() const;
    WindowSize DrawableSize() const;
    void MakeCurrent();
    void Present();
    bool VsyncOn() const { return vsyncOn; }

    SDL_Window* sdlWindow() const { return window; }
    void* glContext() const { return context; }

private:
    Window(SDL_Window* window, void* context, bool vsyncOn)
        : window(window), context(context), vsyncOn(vsyncOn) {}

    SDL_Window* window;
    void* context;
    bool vsyncOn;
};

}  // namespace engine
