/*
 * Opens an SDL window with an OpenGL ES 3.0 context and owns both. Open starts video, sets the
 * context attributes, and creates the window and then the context; a failure at any of these
 * creation steps is logged and gives null. The destructor leaves the video system running for the
 * next window.
 */
#include "engine/render/Window.h"

#include <SDL2/SDL.h>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Video and the GL ES driver start once and stay for the life of the process: drivers are slow
// to start again, and Mesa leaves its allocations behind when it is unloaded.
bool StartVideoOnce() {
    // A static local is initialised once, even with several threads calling. A failure is
    // remembered too, so later calls return false without trying again.
    static const bool started = [] {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Log::Error(std::string("Could not start video: ") + SDL_GetError());
            return false;
        }
        if (SDL_GL_LoadLibrary(nullptr) != 0) {
            Log::Error(std::string("Could not load OpenGL ES: ") + SDL_GetError());
            return false;
        }
        return true;
    }();
    return started;
}

void RequestGlesContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}
}  // namespace

std::unique_ptr<Window> Window::Open(const WindowSettings& settings) {
    if (!StartVideoOnce()) {
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and context, so they must be set
    // first.
    RequestGlesContext();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    SDL_Window* window =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         settings.size.width, settings.size.height, flags);
    if (window == nullptr) {
        Log::Error(std::string("Could not open the window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        Log::Error(std::string("Could not create an OpenGL ES 3.0 context: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        return nullptr;
    }
    // Adaptive sync first, plain vsync otherwise; some drivers (software ones) have neither.
    bool vsyncOn = false;
    // The swap interval belongs to the current context, and creating the context has just made it
    // current.
    if (settings.vsync) {
        // SDL returns nonzero when an interval is not supported, so 1 is tried only after -1
        // fails, and vsyncOn stays false if both do.
        vsyncOn = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    // The constructor is private, out of reach of std::make_unique.
    return std::unique_ptr<Window>(new Window(window, context, vsyncOn));
}

Window::~Window() {
    // The context goes before the window it was created for.
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
}

WindowSize Window::Size() const {
    WindowSize size;
    SDL_GetWindowSize(window, &size.width, &size.height);
    return size;
}

WindowSize Window::DrawableSize() const {
    WindowSize size;
    SDL_GL_GetDrawableSize(window, &size.width, &size.height);
    return size;
}

void Window::MakeCurrent() {
    SDL_GL_MakeCurrent(window, context);
}

void Window::Present() {
    SDL_GL_SwapWindow(window);
}

}  // namespace engine
