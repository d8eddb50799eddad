/*
 * Supplies a fixed headline and a generated picture for a native ad, and remembers which views the
 * game registered for them.
 */
#include "engine/sdk/StandInNativeAd.h"

#include <utility>

namespace engine {

namespace {
constexpr int ImageSide = 64;
}

StandInNativeAd::StandInNativeAd(std::string unitId) : unitId(std::move(unitId)) {}

std::string StandInNativeAd::GetHeadlineText() const {
    return "Try our other puzzle games";
}

// A warm diagonal gradient, so the image is plainly there and plainly not the game's own art.
std::vector<NativeImage> StandInNativeAd::GetImageTextures() const {
    NativeImage image;
    image.width = ImageSide;
    image.height = ImageSide;
    image.rgba.reserve(static_cast<std::size_t>(ImageSide * ImageSide * 4));
    for (int y = 0; y < ImageSide; ++y) {
        for (int x = 0; x < ImageSide; ++x) {
            // Runs from 0 in the first corner to 126 * 255 / 126 = 255 in the opposite one, so
            // green goes from 120 to 205 and blue from 0 to 255, both within a byte.
            const int mix = (x + y) * 255 / (2 * (ImageSide - 1));
            image.rgba.push_back(static_cast<std::uint8_t>(255));
            image.rgba.push_back(static_cast<std::uint8_t>(120 + mix / 3));
            image.rgba.push_back(static_cast<std::uint8_t>(mix));
            image.rgba.push_back(static_cast<std::uint8_t>(255));
        }
    }
    return {std::move(image)};
}

// Keeps just the pointer for IconView(); it is not read through or owned.
void StandInNativeAd::RegisterIconImageView(const void* icon) {
    iconView = icon;
}

void StandInNativeAd::RegisterHeadlineTextView(const void* headline) {
    headlineView = headline;
}

}  // namespace engine
