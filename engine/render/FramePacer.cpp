#include "engine/render/FramePacer.h"

#include <algorithm>

namespace engine {

namespace {
#ifdef __EMSCRIPTEN__
// WebGL never blocks on the GPU (its longest client wait is 0); the browser's animation frames
// pace the game there, so the wait only checks.
constexpr GLuint64 WaitTimeoutNanoseconds = 0;
#else
// A frame that takes longer than this is given up on rather than stalling the game for ever.
constexpr GLuint64 WaitTimeoutNanoseconds = 2'000'000'000;
#endif
}  // namespace

FramePacer::FramePacer(std::size_t maxFramesInFlight)
    : limit(std::max<std::size_t>(maxFramesInFlight, 1)) {
    fences.reserve(limit + 1);
}

FramePacer::~FramePacer() {
    for (GLsync fence : fences) {
        glDeleteSync(fence);
    }
}

void FramePacer::EndFrame() {
    GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    if (fence == nullptr) {
        return;
    }
    fences.push_back(fence);
    // Fences that have already signalled cost nothing to drop.
    while (!fences.empty()) {
        GLint status = GL_UNSIGNALED;
        glGetSynciv(fences.front(), GL_SYNC_STATUS, 1, nullptr, &status);
        if (status != GL_SIGNALED) {
            break;
        }
        glDeleteSync(fences.front());
        fences.erase(fences.begin());
    }
    while (fences.size() > limit) {
        WaitOldest();
    }
}

void FramePacer::WaitOldest() {
    ++waitCount;
    glClientWaitSync(fences.front(), GL_SYNC_FLUSH_COMMANDS_BIT, WaitTimeoutNanoseconds);
    glDeleteSync(fences.front());
    fences.erase(fences.begin());
}

}  // namespace engine
