#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

// 8-bit RGBA pixels, first row at the top.
class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height);

    int width() const { return imageWidth; }
    int height() const { return imageHeight; }
    bool empty() const { return pixelBytes.empty(); }
    const std::vector<std::uint8_t>& bytes() const { return pixelBytes; }
    std::vector<std::uint8_t>& bytes() { return pixelBytes; }

    // x from the left, y from the top; a point outside the image reads as clear.
    Color At(int x, int y) const;
    void FlipRows();

    // Logs and gives false when the file cannot be written.
    bool WritePng(const std::string& path) const;

private:
    int imageWidth = 0;
    int imageHeight = 0;
    std::vector<std::uint8_t> pixelBytes;
};

}  // namespace engine
