#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/platform/ScreenOrientation.h"
#include "engine/sdk/AdError.h"
#include "engine/sdk/AdFormat.h"
#include "engine/sdk/AdPosition.h"
#include "engine/sdk/AdapterStatus.h"
#include "engine/sdk/BannerSize.h"
#include "engine/sdk/DirectBannerView.h"
#include "engine/sdk/DirectFullScreenAd.h"
#include "engine/sdk/DirectNativeAd.h"

namespace engine {

// The ad network the game talks to directly. Every callback and event arrives on the main
// thread; a callback may never come (a network that does not answer), so callers keep their own
// time limits.
class DirectAdNetwork {
public:
    using InitCallback = std::function<void(const std::vector<AdapterStatus>&)>;
    // Exactly one of ad and error is set.
    using FullScreenLoadCallback =
        std::function<void(std::shared_ptr<DirectFullScreenAd> ad, std::optional<AdError> error)>;
    using NativeLoadCallback =
        std::function<void(std::shared_ptr<DirectNativeAd> ad, std::optional<AdError> error)>;

    virtual ~DirectAdNetwork() = default;

    virtual void Initialize(InitCallback onInitialized) = 0;
    // format is AppOpen, Interstitial or Rewarded; orientation matters to app-open ads only.
    virtual void LoadFullScreenAd(AdFormat format, const std::string& unitId,
                                  ScreenOrientation orientation,
                                  FullScreenLoadCallback onLoaded) = 0;
    virtual std::shared_ptr<DirectBannerView> CreateBannerView(const std::string& unitId,
                                                               BannerSize size,
                                                               AdPosition position) = 0;
    virtual void LoadNativeAd(const std::string& unitId, NativeLoadCallback onLoaded) = 0;
    virtual void OpenAdInspector() = 0;
    // Whether later requests may ask for ads suited to the player (the consent answer); when
    // not, the network serves ads that use no data of the device.
    virtual void SetPersonalisedAds(bool allowed) = 0;

    // The application came back to the foreground.
    Event<> OnAppForeground;
};

}  // namespace engine
