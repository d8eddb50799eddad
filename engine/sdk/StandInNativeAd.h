#pragma once

#include <string>

#include "engine/sdk/DirectNativeAd.h"

namespace engine {

// A stand-in network's native ad: a headline and a square image drawn in code.
class StandInNativeAd : public DirectNativeAd {
public:
    explicit StandInNativeAd(std::string unitId);

    std::string GetHeadlineText() const override;
    std::vector<NativeImage> GetImageTextures() const override;
    void RegisterIconImageView(const void* icon) override;
    void RegisterHeadlineTextView(const void* headline) override;
    void Destroy() override {}

    const void* IconView() const { return iconView; }
    const void* HeadlineView() const { return headlineView; }

private:
    std::string unitId;
    const void* iconView = nullptr;
    const void* headlineView = nullptr;
};

}  // namespace engine
