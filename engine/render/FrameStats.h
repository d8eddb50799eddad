#pragma once

#include <cstddef>

namespace engine {

// Counts of the last frame drawn.
struct FrameStats {
    std::size_t drawCalls = 0;
    std::size_t instances = 0;
    std::size_t triangles = 0;
};

}  // namespace engine
