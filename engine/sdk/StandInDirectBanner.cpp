/*
 * Keeps a banner's place on the ad screen in step with its flags. LoadAd waits out the unit's
 * latency, rolls for a fill and on success marks the banner loaded, while Show, Hide and Destroy
 * change the other flags. They all end in Refresh, which compares the wanted state with onScreen
 * and touches the screen only when the two differ.
 */
#include "engine/sdk/StandInDirectBanner.h"

#include <utility>

#include "engine/core/Runtime.h"
#include "engine/core/Scheduler.h"
#include "engine/sdk/AdScreen.h"

namespace engine {

StandInDirectBanner::StandInDirectBanner(std::string unitId, BannerSize size, AdPosition position,
                                         std::shared_ptr<StandInAdProfile> profile,
                                         std::function<void(const std::string&)> onLoadAsked)
    : unitId(std::move(unitId)),
      size(size),
      position(position),
      profile(std::move(profile)),
      onLoadAsked(std::move(onLoadAsked)) {}

StandInDirectBanner::~StandInDirectBanner() {
    // Takes down a banner that was released without Destroy. The Runtime check keeps a late
    // destructor from asking for an ad screen once the runtime is gone.
    if (onScreen && Runtime::Exists()) {
        AdScreen::Current().HideBanner(Slot());
    }
}

BannerSlot StandInDirectBanner::Slot() const {
    if (size == BannerSize::MediumRectangle) {
        return BannerSlot::Custom;
    }
    // Every anchor other than these two lands in the Top slot, not just the top ones.
    return position.anchor == AdAnchor::Bottom || position.anchor == AdAnchor::BottomCenter
               ? BannerSlot::Bottom
               : BannerSlot::Top;
}

void StandInDirectBanner::LoadAd() {
    if (destroyed) {
        return;
    }
    if (onLoadAsked) {
        onLoadAsked(unitId);
    }
    if (!profile->direct.answers) {
        return;
    }
    const StandInUnit& unit = profile->direct.Unit(unitId);
    Scheduler::Invoke(
        life.Watch(), unit.latencySeconds,
        [this] {
            // Looked up again after the wait, so a fill setting or error code changed in the
            // meantime counts for this load.
            const StandInUnit& now = profile->direct.Unit(unitId);
            if (now.RollFill()) {
                Loaded();
            } else {
                OnBannerAdLoadFailed.Raise(AdError{now.errorCode, "No fill"});
            }
        },
        TimeKind::Real);
}

void StandInDirectBanner::Loaded() {
    loaded = true;
    // Comes before the events, so a listener finds the banner already on screen unless it is
    // hidden.
    Refresh();
    OnBannerAdLoaded.Raise();
    const StandInUnit& unit = profile->direct.Unit(unitId);
    OnAdPaid.Raise(AdValue{unit.value, unit.currency});
}

void StandInDirectBanner::Show() {
    hidden = false;
    Refresh();
}

void StandInDirectBanner::Hide() {
    hidden = true;
    Refresh();
}

void StandInDirectBanner::Destroy() {
    destroyed = true;
    loaded = false;
    Refresh();
    life.End();
}

void StandInDirectBanner::Refresh() {
    const bool visible = loaded && !hidden && !destroyed;
    // A second load of a visible banner stops here: it stays up and is not sent to the screen
    // again.
    if (visible == onScreen) {
        return;
    }
    onScreen = visible;
    if (visible) {
        BannerContent banner;
        banner.unitId = unitId;
        banner.network = "Admob";
        banner.size = size;
        banner.position = position;
        AdScreen::Current().ShowBanner(Slot(), banner);
    } else {
        AdScreen::Current().HideBanner(Slot());
    }
}

}  // namespace engine
