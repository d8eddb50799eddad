#pragma once

#include <GLES3/gl3.h>

#include "engine/render/WindowSize.h"

namespace engine {

// An off-screen colour and depth buffer the scene draws into at a lower resolution, then
// stretched onto the screen, so a fill-bound device shades fewer pixels while the interface
// still draws sharp at full size. Needs a current context for its whole life.
class SceneTarget {
public:
    SceneTarget() = default;
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    // Draws go to the target from now on, sized to hold size pixels.
    void Bind(const WindowSize& size);
    // Stretches what was drawn over the whole screen and draws to the screen again.
    void PresentTo(const WindowSize& screen) const;

private:
    void Release();

    GLuint framebuffer = 0;
    GLuint color = 0;
    GLuint depth = 0;
    WindowSize allocated;
};

}  // namespace engine
