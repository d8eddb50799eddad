#pragma once

#include <GLES3/gl3.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Keeps the CPU at most a few frames ahead of the GPU. Swapping an offscreen or unthrottled
// surface returns at once, and a software rasteriser then queues every submitted frame, with
// its copy of the frame's geometry and state, until it catches up: memory grows for as long as
// the CPU is faster. A fence after each frame and a wait on the oldest one bound that queue.
class FramePacer {
public:
    static constexpr std::size_t DefaultFramesInFlight = 2;

    // Needs a current GLES 3 context for every call, the destructor included.
    explicit FramePacer(std::size_t maxFramesInFlight = DefaultFramesInFlight);
    ~FramePacer();
    FramePacer(const FramePacer&) = delete;
    FramePacer& operator=(const FramePacer&) = delete;

    // Marks the end of a frame's commands; waits while more frames are still being drawn.
    void EndFrame();

    // Frames submitted whose drawing may not have finished yet.
    std::size_t framesInFlight() const { return fences.size(); }
    std::size_t maxFramesInFlight() const { return limit; }
    // How often EndFrame had to wait for the GPU.
    std::uint64_t waits() const { return waitCount; }

private:
    void WaitOldest();

    std::size_t limit;
    // Oldest first; a few entries, reserved up front so a frame never allocates.
    std::vector<GLsync> fences;
    std::uint64_t waitCount = 0;
};

}  // namespace engine
