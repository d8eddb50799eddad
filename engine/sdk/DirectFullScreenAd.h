#pragma once

#include <functional>

#include "engine/core/Event.h"
#include "engine/sdk/AdError.h"
#include "engine/sdk/AdFormat.h"
#include "engine/sdk/AdValue.h"

namespace engine {

// A loaded app-open, interstitial or rewarded ad of the direct network. Its events are raised on
// the main thread; none is raised after Destroy.
class DirectFullScreenAd {
public:
    virtual ~DirectFullScreenAd() = default;

    virtual AdFormat Format() const = 0;
    virtual bool CanShowAd() const = 0;
    // rewardEarned (rewarded ads only) is called when the player has watched to the end.
    virtual void Show(std::function<void()> rewardEarned = nullptr) = 0;
    virtual void Destroy() = 0;

    Event<AdValue> OnAdPaid;
    // The ad is on screen (the manager's time limit for a show that never opens needs it).
    Event<> OnAdFullScreenContentOpened;
    Event<> OnAdFullScreenContentClosed;
    Event<AdError> OnAdFullScreenContentFailed;
};

}  // namespace engine
