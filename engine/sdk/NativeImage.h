#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// An image of a native ad as 8-bit RGBA rows, top row first.
struct NativeImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

}  // namespace engine
