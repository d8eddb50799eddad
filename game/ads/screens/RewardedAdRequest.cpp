#include "game/ads/screens/RewardedAdRequest.h"

#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/sdk/AdScreen.h"
#include "game/ads/AdManager.h"

namespace {
constexpr float PollSeconds = 0.25f;

struct Pending {
    engine::LifeWatch owner;
    std::function<void(bool)> answered;
    double askedAt = 0.0;
    engine::TimerHandle watchdog;

    void Answer(bool earned) {
        watchdog.Cancel();
        auto call = std::move(answered);
        answered = nullptr;
        if (call && owner.Alive()) {
            call(earned);
        }
    }
};
}  // namespace

void RewardedAdRequest::Show(const std::string& placement, engine::LifeWatch owner,
                             std::function<void(bool)> answered) {
    AdManager* ads = AdManager::Existing();
    if (ads == nullptr) {
        if (answered && owner.Alive()) {
            answered(false);
        }
        return;
    }
    auto pending = std::make_shared<Pending>();
    pending->owner = owner;
    pending->answered = std::move(answered);
    pending->askedAt = engine::Time::unscaledTimeAsDouble();
    pending->watchdog = engine::Scheduler::InvokeRepeating(
        owner, PollSeconds, PollSeconds,
        [pending] {
            const double waited = engine::Time::unscaledTimeAsDouble() - pending->askedAt;
            if (waited >= AnswerSeconds && !engine::AdScreen::Current().FullScreen()) {
                pending->Answer(false);
            }
        },
        engine::TimeKind::Real);
    ads->ShowRewardAd(placement, [pending](bool earned) { pending->Answer(earned); });
}
