#pragma once

#include <functional>
#include <memory>

#include "engine/sdk/BannerContent.h"
#include "engine/sdk/BannerSlot.h"
#include "engine/sdk/FullScreenAdSession.h"

namespace engine {

// What puts the stand-in providers' ads and consent form on screen. Calls come on the main
// thread.
class AdPresenter {
public:
    virtual ~AdPresenter() = default;

    // Puts the ad over everything and reports through the session: Opened once it is on screen
    // (the game's audio muted while it is), WatchedToEnd when a rewarded ad has played to its
    // end, Close when the player closes it, FailToShow when it cannot be shown.
    virtual void ShowFullScreen(std::shared_ptr<FullScreenAdSession> session) = 0;
    // Draws the banner in its slot, replacing the one there; HideBanner takes it away.
    virtual void ShowBanner(BannerSlot slot, const BannerContent& banner) = 0;
    virtual void HideBanner(BannerSlot slot) = 0;
    // Asks the player for consent (accept / decline) and passes the answer on once.
    virtual void ShowConsentForm(std::function<void(bool accepted)> onAnswer) = 0;
};

}  // namespace engine
