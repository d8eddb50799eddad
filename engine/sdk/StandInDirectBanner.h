#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/LifeToken.h"
#include "engine/sdk/AdPosition.h"
#include "engine/sdk/BannerSize.h"
#include "engine/sdk/BannerSlot.h"
#include "engine/sdk/DirectBannerView.h"
#include "engine/sdk/StandInAdProfile.h"

namespace engine {

// A stand-in network's banner view: on the ad screen in its slot while loaded and not hidden.
class StandInDirectBanner : public DirectBannerView {
public:
    // onLoadAsked hears of every load, for the network's record.
    StandInDirectBanner(std::string unitId, BannerSize size, AdPosition position,
                        std::shared_ptr<StandInAdProfile> profile,
                        std::function<void(const std::string&)> onLoadAsked = nullptr);
    ~StandInDirectBanner() override;

    void LoadAd() override;
    void Show() override;
    void Hide() override;
    void Destroy() override;

    BannerSlot Slot() const;

private:
    void Loaded();
    void Refresh();

    std::string unitId;
    BannerSize size;
    AdPosition position;
    std::shared_ptr<StandInAdProfile> profile;
    std::function<void(const std::string&)> onLoadAsked;
    bool loaded = false;
    bool hidden = false;
    bool onScreen = false;
    bool destroyed = false;
    LifeToken life;
};

}  // namespace engine
