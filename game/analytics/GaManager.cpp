/*
 * Translates the game's calls into analytics events and hands them to the pipeline. Level calls
 * meet in Progression and ad calls in Ad, design events go out directly, and all end in Send.
 * Nothing is held back or counted here, so an event goes out as soon as it is called for, if a
 * pipeline exists. The one thing kept between calls is the rewarded video's timer: started at the
 * show, paused and resumed with the application, and read by AdShow_Reward_WithTime.
 */
#include "game/analytics/GaManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/analytics/AnalyticsPipeline.h"

using Action = AnalyticsEvent::AdAction;
using Type = AnalyticsEvent::AdType;

namespace {
// The clock itself, not the frame's reading of it: the application's pause and resume both come
// between two frames, and the time between them is no screen time of the ad.
double ClockNow() {
    if (engine::Runtime::Exists()) {
        return engine::Runtime::Current().clock().Now();
    }
    // Without a runtime there is no clock to ask, so the frame's real time has to do.
    return engine::Time::realtimeAsDouble();
}

void Send(nlohmann::json event) {
    if (AnalyticsPipeline* pipeline = AnalyticsPipeline::Existing()) {
        pipeline->Record(std::move(event));
    }
}
}  // namespace

void GaManager::Awake() {
    if (!HandleOnAwake(this)) {
        engine::GameObject::Destroy(gameObject());
    }
}

void GaManager::OnDestroy() {
    HandleOnDestroy(this);
}

void GaManager::Progression(AnalyticsEvent::Progression status, const std::string& name,
                            int score) {
    Send(AnalyticsEvent::ProgressionEvent(status, {name}, score));
}

void GaManager::LevelStart(const std::string& name, int score) {
    Progression(AnalyticsEvent::Progression::Start, name, score);
}

void GaManager::LevelComplete(const std::string& name, int score) {
    Progression(AnalyticsEvent::Progression::Complete, name, score);
}

void GaManager::LevelFail(const std::string& name, int score) {
    Progression(AnalyticsEvent::Progression::Fail, name, score);
}

void GaManager::DesignEvent(const std::string& id, float value) {
    Send(AnalyticsEvent::DesignEvent(id, value));
}

void GaManager::DesignEvent(const std::string& id) {
    // No value at all, which is not the same as a value of 0.
    Send(AnalyticsEvent::DesignEvent(id, std::nullopt));
}

void GaManager::AdRev(const std::string& adType, const std::string& adProvider, float value) {
    // The parts are joined by colons: type "Inter" and provider "Net" give "AdRev:Inter:Net". A
    // colon inside a part would read as a further level.
    DesignEvent("AdRev:" + adType + ":" + adProvider, value);
}

void GaManager::Ad(Action action, Type type, const std::string& network,
                   std::optional<std::int64_t> durationMs, std::optional<NoAdReason> reason,
                   nlohmann::json custom) {
    Send(AnalyticsEvent::AdEvent(action, type, network, durationMs, reason, std::move(custom)));
}

void GaManager::AdShow_Banner(const std::string& network) {
    Ad(Action::Show, Type::Banner, network);
}

void GaManager::AdShow_CustBanner(const std::string& network) {
    // Same action and type as AdShow_Banner; only the custom member tells the two apart.
    Ad(Action::Show, Type::Banner, network, std::nullopt, std::nullopt,
       nlohmann::json{{"custom_ban", 0}});
}

void GaManager::AdShow_AppOpen(const std::string& network) {
    Ad(Action::Show, Type::AppOpen, network);
}

void GaManager::AdShow_Native(const std::string& network) {
    // Native ads are recorded under the OfferWall type.
    Ad(Action::Show, Type::OfferWall, network);
}

void GaManager::AdShow_Inter(const std::string& network) {
    Ad(Action::Show, Type::Interstitial, network);
}

void GaManager::AdFailed_Inter(const std::string& error, const std::string& network) {
    // The reason comes from an exact match of the error text, so an unlisted wording is sent as
    // Unknown.
    Ad(Action::FailedShow, Type::Interstitial, network, std::nullopt, GetLatestAdError(error));
}

void GaManager::Ad_VideoTimerStart(const std::string& /*network*/) {
    // Starting again discards a measurement still running, pauses included.
    videoTimer.Start(ClockNow());
}

void GaManager::Ad_VideoTimerPause() {
    videoTimer.Pause(ClockNow());
}

void GaManager::Ad_VideoTimerResume() {
    videoTimer.Resume(ClockNow());
}

void GaManager::AdShow_Reward_WithTime(const std::string& network) {
    // Started at 10.0 s, paused at 15.0, resumed at 45.0 and closed at 52.5, the ad gets 52.5 -
    // 10.0 - 30.0 = 12.5 s, sent as 12500. Stop also clears the timer, so a second call without a
    // new start still sends an event, with duration 0.
    Ad(Action::Show, Type::RewardedVideo, network, videoTimer.Stop(ClockNow()));
}

void GaManager::Ad_RewardReceived(const std::string& network) {
    Ad(Action::RewardReceived, Type::RewardedVideo, network);
}

void GaManager::AdFailed_Reward(const std::string& error, const std::string& network) {
    Ad(Action::FailedShow, Type::RewardedVideo, network, std::nullopt, GetLatestAdError(error));
}

void GaManager::DoDebug(const std::string& message) const {
    if (debugOn) {
        engine::Log::Info(message);
    }
}
