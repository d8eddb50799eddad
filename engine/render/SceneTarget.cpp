/*
 * Owns an off-screen framebuffer and scales its picture onto the default one. Bind allocates the
 * buffers on first use and again when the size changes, drawing follows, and PresentTo copies the
 * colour out.
 */
#include "engine/render/SceneTarget.h"

namespace engine {

SceneTarget::~SceneTarget() {
    Release();
}

void SceneTarget::Release() {
    // GL ignores the name 0 here, so releasing a target that was never bound does nothing.
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &color);
    glDeleteRenderbuffers(1, &depth);
    framebuffer = color = depth = 0;
    allocated = {};
}

void SceneTarget::Bind(const WindowSize& size) {
    if (framebuffer == 0 || allocated.width != size.width || allocated.height != size.height) {
        Release();
        glGenFramebuffers(1, &framebuffer);
        glGenRenderbuffers(1, &color);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.width, size.height);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.width, size.height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        // Depth and stencil share one packed renderbuffer, so a single attachment serves both.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  depth);
        allocated = size;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

void SceneTarget::PresentTo(const WindowSize& screen) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Linear filtering is allowed because only colour is copied; GL rejects it for depth or
    // stencil.
    glBlitFramebuffer(0, 0, allocated.width, allocated.height, 0, 0, screen.width, screen.height,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine
