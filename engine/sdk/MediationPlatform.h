#pragma once

#include <functional>
#include <string>

#include "engine/math/Color.h"
#include "engine/sdk/AdFormat.h"
#include "engine/sdk/AdPosition.h"
#include "engine/sdk/MediationAdEvents.h"

namespace engine {

// The ad mediation platform: ads are asked for by unit id and the outcomes come back as events
// of the format (Events), on the main thread. An event may never come, so callers keep their own
// time limits.
class MediationPlatform {
public:
    virtual ~MediationPlatform() = default;

    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void InitializeSdk(std::function<void()> onInitialized) = 0;
    virtual void SetMuted(bool muted) = 0;
    // Whether the player allowed ads suited to them (the consent answer), for later requests.
    virtual void SetPersonalisedAds(bool allowed) = 0;

    // format is AppOpen, Interstitial or Rewarded.
    virtual void LoadAd(AdFormat format, const std::string& unitId) = 0;
    virtual bool IsAdReady(AdFormat format, const std::string& unitId) const = 0;
    virtual void ShowAd(AdFormat format, const std::string& unitId) = 0;

    // Banners at the top or bottom centre.
    virtual void CreateBanner(const std::string& unitId, AdAnchor anchor) = 0;
    virtual void SetBannerBackgroundColor(const std::string& unitId, Color color) = 0;
    virtual void SetBannerWidth(const std::string& unitId, float width) = 0;
    virtual void LoadBanner(const std::string& unitId) = 0;
    virtual void ShowBanner(const std::string& unitId) = 0;
    virtual void HideBanner(const std::string& unitId) = 0;

    // The 300 x 250 medium rectangle; creating it also loads it.
    virtual void CreateMRec(const std::string& unitId, AdPosition position) = 0;
    virtual void ShowMRec(const std::string& unitId) = 0;
    virtual void HideMRec(const std::string& unitId) = 0;

    // Banner events are the Banner format's, medium-rectangle events the MediumRectangle's.
    virtual MediationAdEvents& Events(AdFormat format) = 0;
};

}  // namespace engine
