/*
 * Stores an image as one tightly packed block of RGBA bytes and offers a bounds-checked pixel
 * read, an in-place vertical flip and PNG output. The lookup, flip and writer all count on the
 * block holding width * height * 4 bytes.
 */
#include "engine/render/Bitmap.h"

#include <stb_image_write.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

Bitmap::Bitmap(int width, int height)
    : imageWidth(std::max(width, 0)),
      imageHeight(std::max(height, 0)),
      pixelBytes(static_cast<std::size_t>(imageWidth) * imageHeight * 4, 0) {}

Color Bitmap::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= imageWidth || y >= imageHeight) {
        return Color::Clear();
    }
    // In an image 10 wide, pixel (3, 2) has index 2 * 10 + 3 = 23 and starts at byte 92. Widening
    // y first keeps the product out of int range limits.
    const std::uint8_t* p = &pixelBytes[(static_cast<std::size_t>(y) * imageWidth + x) * 4];
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

void Bitmap::FlipRows() {
    const std::size_t rowBytes = static_cast<std::size_t>(imageWidth) * 4;
    // An odd middle row stays put, and zero height gives bottom = -1, so nothing runs.
    for (int top = 0, bottom = imageHeight - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(pixelBytes.begin() + top * rowBytes,
                         pixelBytes.begin() + (top + 1) * rowBytes,
                         pixelBytes.begin() + bottom * rowBytes);
    }
}

bool Bitmap::WritePng(const std::string& path) const {
    if (empty()) {
        Log::Error("Cannot write an empty image to " + path);
        return false;
    }
    if (stbi_write_png(path.c_str(), imageWidth, imageHeight, 4, pixelBytes.data(),
                       imageWidth * 4) == 0) {
        Log::Error("Could not write the image " + path);
        return false;
    }
    return true;
}

}  // namespace engine
