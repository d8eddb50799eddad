#include "engine/ui/UITexture.h"

#include <atomic>
#include <cstring>

#include "engine/core/Log.h"

// Private copy of the decoder, so it cannot clash with another layer's.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {
std::atomic<std::uint64_t> nextSerial{1};
}

UITexture::UITexture(int width, int height, UITextureFormat format,
                     std::vector<std::uint8_t> pixels)
    : texWidth(width),
      texHeight(height),
      texFormat(format),
      data(std::move(pixels)),
      serial(nextSerial++) {}

std::shared_ptr<UITexture> UITexture::Create(int width, int height, UITextureFormat format,
                                             std::vector<std::uint8_t> pixels) {
    std::size_t bpp = format == UITextureFormat::Rgba8 ? 4 : 1;
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * bpp) {
        Log::Error("UI: texture of " + std::to_string(width) + "x" + std::to_string(height) +
                   " with " + std::to_string(pixels.size()) + " bytes of pixels is not valid");
        return nullptr;
    }
    return std::shared_ptr<UITexture>(new UITexture(width, height, format, std::move(pixels)));
}

std::shared_ptr<UITexture> UITexture::LoadFile(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (pixels == nullptr) {
        Log::Error("UI: cannot read image '" + path + "': " + stbi_failure_reason());
        return nullptr;
    }
    std::vector<std::uint8_t> copy(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return Create(w, h, UITextureFormat::Rgba8, std::move(copy));
}

bool UITexture::Write(int x, int y, int width, int height, const std::uint8_t* source) {
    if (x < 0 || y < 0 || width < 0 || height < 0 || x + width > texWidth ||
        y + height > texHeight) {
        return false;
    }
    std::size_t bpp = bytesPerPixel();
    for (int row = 0; row < height; ++row) {
        std::memcpy(&data[((static_cast<std::size_t>(y) + row) * texWidth + x) * bpp],
                    source + static_cast<std::size_t>(row) * width * bpp, width * bpp);
    }
    ++revision;
    return true;
}

void UITexture::GrowHeight(int newHeight) {
    if (newHeight <= texHeight) {
        return;
    }
    data.resize(static_cast<std::size_t>(texWidth) * newHeight * bytesPerPixel(), 0);
    texHeight = newHeight;
    ++revision;
}

}  // namespace engine
