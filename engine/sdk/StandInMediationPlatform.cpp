/*
 * Plays the part of an ad mediation service from a profile: loads are recorded, answered after a
 * delay through the Scheduler and decided by the unit's fill roll, with the outcome raised on the
 * events of the ad's format. For full-screen ads a filled load puts the unit in ready, ShowAd
 * takes it out again, and a session's handlers turn what happens on the ad screen into events.
 * Banners and medium rectangles keep a state per unit, which RefreshBanner turns into calls to
 * AdScreen.
 */
#include "engine/sdk/StandInMediationPlatform.h"

#include <utility>

#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/sdk/AdScreen.h"

namespace engine {

namespace {
// Reported when ShowAd finds no ready ad and when a session fails to show; a unit with showFails
// reports its own errorCode instead.
constexpr int NotReadyCode = -24;
constexpr float StripWidth = 320.0f;
}  // namespace

StandInMediationPlatform::StandInMediationPlatform(std::shared_ptr<StandInAdProfile> profile)
    : profile(std::move(profile)) {}

MediationAdEvents& StandInMediationPlatform::Events(AdFormat format) {
    return events[static_cast<std::size_t>(format)];
}

// The functions passed here capture a bare this, so the call is tied to this object's life through
// the watch.
void StandInMediationPlatform::Later(std::function<void()> fn) {
    Scheduler::Invoke(life.Watch(), 0.0f, std::move(fn), TimeKind::Real);
}

void StandInMediationPlatform::InitializeSdk(std::function<void()> onInitialized) {
    if (!profile->mediation.answers || !onInitialized) {
        return;
    }
    Scheduler::Invoke(life.Watch(), profile->mediation.initSeconds, std::move(onInitialized),
                      TimeKind::Real);
}

void StandInMediationPlatform::LoadAd(AdFormat format, const std::string& unitId) {
    // Recorded before the answers check, so loads that get no reply are still listed, with the
    // consent that held at the time.
    requests.push_back({format, unitId, Time::realtimeAsDouble(), personalised});
    if (!profile->mediation.answers) {
        return;
    }
    Scheduler::Invoke(
        life.Watch(), profile->mediation.Unit(unitId).latencySeconds,
        [this, format, unitId] {
            // Looked up again when the answer is due: a profile changed during the wait decides
            // fill and error code, while the latency was fixed at the request.
            const StandInUnit& unit = profile->mediation.Unit(unitId);
            if (unit.RollFill()) {
                // ready is a set, so two filled loads of one unit raise OnAdLoaded twice but allow
                // one show.
                ready.insert({format, unitId});
                Events(format).OnAdLoaded.Raise(unitId);
            } else {
                Events(format).OnAdLoadFailed.Raise(unitId, unit.errorCode);
            }
        },
        TimeKind::Real);
}

bool StandInMediationPlatform::IsAdReady(AdFormat format, const std::string& unitId) const {
    return ready.contains({format, unitId});
}

void StandInMediationPlatform::ShowAd(AdFormat format, const std::string& unitId) {
    if (!profile->mediation.answers) {
        return;
    }
    const StandInUnit& unit = profile->mediation.Unit(unitId);
    // The erase comes first, so the ad is used up even when showFails then stops it. A ready unit
    // with showFails and errorCode 3 reports 3 and is no longer ready; a unit that was not ready
    // and has no showFails reports NotReadyCode.
    if (ready.erase({format, unitId}) == 0 || unit.showFails) {
        const int code = unit.showFails ? unit.errorCode : NotReadyCode;
        Later(
            [this, format, unitId, code] { Events(format).OnAdDisplayFailed.Raise(unitId, code); });
        return;
    }
    // AdScreen is handed the session as well, so the handlers may run after this object is gone;
    // each checks the watch before touching this.
    const LifeWatch alive = life.Watch();
    // Copied now, so later profile changes do not alter what this show pays.
    const MediationRevenue revenue{unit.value, unit.network};
    FullScreenAdSession::Handlers handlers;
    handlers.opened = [this, alive, format, unitId, revenue] {
        if (alive.Alive()) {
            Events(format).OnAdDisplayed.Raise(unitId);
            Events(format).OnAdRevenuePaid.Raise(unitId, revenue);
        }
    };
    handlers.rewardEarned = [this, alive, format, unitId] {
        if (alive.Alive()) {
            Events(format).OnAdReceivedReward.Raise(unitId);
        }
    };
    handlers.closed = [this, alive, format, unitId] {
        if (alive.Alive()) {
            Events(format).OnAdHidden.Raise(unitId);
        }
    };
    handlers.failedToShow = [this, alive, format, unitId](const std::string&) {
        if (alive.Alive()) {
            Events(format).OnAdDisplayFailed.Raise(unitId, NotReadyCode);
        }
    };
    FullScreenAdContent content{format, unitId, unit.network.empty() ? "MAX" : unit.network,
                                profile->closeAfterSeconds, profile->watchSeconds};
    session = std::make_shared<FullScreenAdSession>(std::move(content), std::move(handlers));
    AdScreen::Current().ShowFullScreen(session);
}

std::map<std::string, StandInMediationPlatform::BannerState>& StandInMediationPlatform::BannersOf(
    AdFormat format) {
    return format == AdFormat::MediumRectangle ? mrecs : banners;
}

// Neither loads nor shows the strip. Calling it again resets the width to StripWidth but keeps the
// background and the loaded and shown flags, so SetBannerWidth has to come afterwards to last.
void StandInMediationPlatform::CreateBanner(const std::string& unitId, AdAnchor anchor) {
    BannerState& banner = banners[unitId];
    banner.content.unitId = unitId;
    banner.content.size = BannerSize::Standard;
    banner.content.position = AdPosition{anchor, 0, 0};
    banner.content.width = StripWidth;
}

void StandInMediationPlatform::SetBannerBackgroundColor(const std::string& unitId, Color color) {
    banners[unitId].content.background = color;
}

void StandInMediationPlatform::SetBannerWidth(const std::string& unitId, float width) {
    banners[unitId].content.width = width;
}

void StandInMediationPlatform::LoadBanner(const std::string& unitId) {
    LoadBannerOf(AdFormat::Banner, unitId);
}

void StandInMediationPlatform::LoadBannerOf(AdFormat format, const std::string& unitId) {
    requests.push_back({format, unitId, Time::realtimeAsDouble(), personalised});
    if (!profile->mediation.answers) {
        return;
    }
    Scheduler::Invoke(
        life.Watch(), profile->mediation.Unit(unitId).latencySeconds,
        [this, format, unitId] {
            const StandInUnit& unit = profile->mediation.Unit(unitId);
            auto& list = BannersOf(format);
            auto found = list.find(unitId);
            // The unit needs an entry by the time the answer is due; without one no event is
            // raised.
            if (found == list.end()) {
                return;
            }
            // A failed reload leaves loaded as it was, so a strip filled earlier stays up.
            if (!unit.RollFill()) {
                Events(format).OnAdLoadFailed.Raise(unitId, unit.errorCode);
                return;
            }
            found->second.loaded = true;
            found->second.content.network = unit.network.empty() ? "MAX" : unit.network;
            RefreshBanner(found->second);
            Events(format).OnAdLoaded.Raise(unitId);
            // Banner revenue is reported with each filled load, whether or not the strip is on
            // screen; full-screen ads report it on opening.
            Events(format).OnAdRevenuePaid.Raise(unitId,
                                                 MediationRevenue{unit.value, unit.network});
        },
        TimeKind::Real);
}

// May come before the load fills: the wish is kept in shown and the strip appears once
// LoadBannerOf sets loaded.
void StandInMediationPlatform::ShowBanner(const std::string& unitId) {
    BannerState& banner = banners[unitId];
    banner.shown = true;
    RefreshBanner(banner);
}

void StandInMediationPlatform::HideBanner(const std::string& unitId) {
    BannerState& banner = banners[unitId];
    banner.shown = false;
    RefreshBanner(banner);
}

// Unlike CreateBanner this starts the load itself, so a ShowMRec is all that is left to ask for.
void StandInMediationPlatform::CreateMRec(const std::string& unitId, AdPosition position) {
    BannerState& mrec = mrecs[unitId];
    mrec.content.unitId = unitId;
    mrec.content.size = BannerSize::MediumRectangle;
    mrec.content.position = position;
    LoadBannerOf(AdFormat::MediumRectangle, unitId);
}

void StandInMediationPlatform::ShowMRec(const std::string& unitId) {
    BannerState& mrec = mrecs[unitId];
    mrec.shown = true;
    RefreshBanner(mrec);
}

void StandInMediationPlatform::HideMRec(const std::string& unitId) {
    BannerState& mrec = mrecs[unitId];
    mrec.shown = false;
    RefreshBanner(mrec);
}

// A banner of the platform is on screen once loaded and asked to show.
void StandInMediationPlatform::RefreshBanner(BannerState& banner) {
    // AdScreen is called only when visibility changes. ShowBanner before a load gives false
    // against false and returns; the fill then gives true against false and shows the strip. A
    // second fill returns here with the strip still up.
    const bool visible = banner.loaded && banner.shown;
    if (visible == banner.onScreen) {
        return;
    }
    banner.onScreen = visible;
    BannerSlot slot = BannerSlot::Custom;
    // Standard strips go to the bottom slot for the two bottom anchors and to the top for any
    // other anchor; medium rectangles keep Custom.
    if (banner.content.size == BannerSize::Standard) {
        const AdAnchor anchor = banner.content.position.anchor;
        slot = anchor == AdAnchor::Bottom || anchor == AdAnchor::BottomCenter ? BannerSlot::Bottom
                                                                              : BannerSlot::Top;
    }
    if (visible) {
        AdScreen::Current().ShowBanner(slot, banner.content);
    } else {
        AdScreen::Current().HideBanner(slot);
    }
}

}  // namespace engine
