#pragma once

#include <GLES3/gl3.h>
#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A hidden window with a GLES 3 context for rendering tests (SDL_VIDEODRIVER=offscreen).
class OffscreenGl {
public:
    OffscreenGl(int width, int height) : width(width), height(height) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = SDL_GetError();
            return;
        }
        // Held for the whole run: unloading the driver between tests would hide where its own
        // allocations come from in the leak report.
        static const bool libraryLoaded = SDL_GL_LoadLibrary(nullptr) == 0;
        if (!libraryLoaded) {
            error = SDL_GetError();
            return;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        window =
            SDL_CreateWindow("ui test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window == nullptr) {
            error = SDL_GetError();
            return;
        }
        context = SDL_GL_CreateContext(window);
        if (context == nullptr) {
            error = SDL_GetError();
        }
    }
    ~OffscreenGl() {
        if (context != nullptr) {
            SDL_GL_DeleteContext(context);
        }
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
    }
    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;

    bool ok() const { return context != nullptr; }
    const std::string& failure() const { return error; }

    void Clear(float r, float g, float b) {
        glViewport(0, 0, width, height);
        glClearColor(r, g, b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // RGBA of the pixel at x, y with the origin at the lower left.
    std::array<int, 4> Pixel(int x, int y) const {
        std::uint8_t p[4] = {};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2], p[3]};
    }
    // The whole frame, rows from the top, for writing an image file.
    std::vector<std::uint8_t> Frame() const {
        std::vector<std::uint8_t> rows(static_cast<std::size_t>(width) * height * 4);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
        std::vector<std::uint8_t> flipped(rows.size());
        std::size_t stride = static_cast<std::size_t>(width) * 4;
        for (int y = 0; y < height; ++y) {
            std::copy_n(&rows[(height - 1 - y) * stride], stride, &flipped[y * stride]);
        }
        return flipped;
    }

    const int width;
    const int height;

private:
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::string error;
};
