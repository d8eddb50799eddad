#pragma once

#include "engine/core/Event.h"
#include "engine/sdk/AdError.h"
#include "engine/sdk/AdValue.h"

namespace engine {

// A banner view of the direct network for one unit, size and position. Loading it shows it (as a
// phone's banner view does) unless it is hidden. Events are raised on the main thread; none is
// raised after Destroy.
class DirectBannerView {
public:
    virtual ~DirectBannerView() = default;

    virtual void LoadAd() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;

    Event<> OnBannerAdLoaded;
    Event<AdError> OnBannerAdLoadFailed;
    Event<AdValue> OnAdPaid;
};

}  // namespace engine
