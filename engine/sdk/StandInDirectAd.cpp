/*
 * Plays a loaded ad once through a full-screen session and turns the session's reports into the
 * ad's events. Show reads the unit's settings, then either reports a failure or builds the session
 * and gives it to the ad screen, which drives it from there. Each session handler checks both the
 * life watch and destroyed, because the session is shared and can outlast this ad.
 */
#include "engine/sdk/StandInDirectAd.h"

#include <utility>

#include "engine/core/Scheduler.h"
#include "engine/sdk/AdScreen.h"
#include "engine/sdk/FullScreenAdSession.h"

namespace engine {

namespace {
constexpr int ShowErrorCode = 1;
}

StandInDirectAd::StandInDirectAd(AdFormat format, std::string unitId,
                                 std::shared_ptr<StandInAdProfile> profile)
    : format(format), unitId(std::move(unitId)), profile(std::move(profile)) {}

void StandInDirectAd::Show(std::function<void()> rewardEarned) {
    if (destroyed) {
        return;
    }
    if (shown) {
        Fail(ShowErrorCode, "The ad has already been shown.");
        return;
    }
    // Set before the outcome is known, so a showing that fails or gets no answer uses the ad up
    // too, and CanShowAd turns false.
    shown = true;
    const StandInUnit& unit = profile->direct.Unit(unitId);
    // With answers off no event follows at all, neither opened nor failed, so the caller's own
    // time limit has to end the wait.
    if (!profile->direct.answers) {
        return;
    }
    if (unit.showFails) {
        Fail(unit.errorCode, "The ad failed to show.");
        return;
    }
    const LifeWatch alive = life.Watch();
    // Copied now, so a change to the unit while the ad is up does not alter what this showing
    // pays.
    const AdValue paid{unit.value, unit.currency};
    FullScreenAdSession::Handlers handlers;
    handlers.opened = [this, alive, paid] {
        if (alive.Alive() && !destroyed) {
            OnAdFullScreenContentOpened.Raise();
            OnAdPaid.Raise(paid);
        }
    };
    handlers.rewardEarned = [this, alive, rewardEarned] {
        if (alive.Alive() && !destroyed && rewardEarned) {
            rewardEarned();
        }
    };
    handlers.closed = [this, alive] {
        if (alive.Alive() && !destroyed) {
            OnAdFullScreenContentClosed.Raise();
        }
    };
    handlers.failedToShow = [this, alive](const std::string& reason) {
        if (alive.Alive() && !destroyed) {
            OnAdFullScreenContentFailed.Raise(AdError{ShowErrorCode, reason});
        }
    };
    FullScreenAdContent content{format, unitId, "Admob", profile->closeAfterSeconds,
                                profile->watchSeconds};
    session = std::make_shared<FullScreenAdSession>(std::move(content), std::move(handlers));
    AdScreen::Current().ShowFullScreen(session);
}

// Reported on a later frame, as a network does.
void StandInDirectAd::Fail(int code, const std::string& reason) {
    Scheduler::Invoke(
        life.Watch(), 0.0f,
        [this, code, reason] {
            if (!destroyed) {
                OnAdFullScreenContentFailed.Raise(AdError{code, reason});
            }
        },
        TimeKind::Real);
}

void StandInDirectAd::Destroy() {
    // Set first, because FailToShow below runs the failedToShow handler at once and this flag
    // keeps it from raising an event after Destroy.
    destroyed = true;
    if (session && !session->IsEnded()) {
        session->FailToShow("The ad was destroyed.");
    }
    life.End();
}

}  // namespace engine
