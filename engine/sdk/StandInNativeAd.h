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
    void RegisterIconImageGameObject(GameObject& icon) override;
    void RegisterHeadlineTextGameObject(GameObject& headline) override;
    void Destroy() override {}

    bool IconRegistered() const { return iconRegistered; }
    bool HeadlineRegistered() const { return headlineRegistered; }

private:
    std::string unitId;
    bool iconRegistered = false;
    bool headlineRegistered = false;
};

}  // namespace engine
