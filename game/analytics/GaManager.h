/*
 * Offers the game one plainly named call for each thing it reports, taking only strings and
 * numbers, so callers need not know the event types or their JSON. Two private helpers,
 * Progression and Ad, carry the level and ad calls. Apart from the debug switch and the video
 * timer the object holds no state of its own, so only the timer calls depend on their order.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "game/analytics/AnalyticsEvent.h"
#include "game/analytics/RewardedVideoTimer.h"
#include "game/flow/Singleton.h"

// The game-analytics wrapper: level progression, design events and ad events, each handed to the
// analytics pipeline. Fire-and-forget: callers never wait and never learn of a failure.
class GaManager : public engine::Behaviour, public Singleton<GaManager> {
public:
    static constexpr std::string_view TypeName = "GaManager";

    void LevelStart(const std::string& name, int score);
    void LevelComplete(const std::string& name, int score);
    void LevelFail(const std::string& name, int score);
    void DesignEvent(const std::string& id, float value);
    void DesignEvent(const std::string& id);
    void AdRev(const std::string& adType, const std::string& adProvider, float value);

    void AdShow_Banner(const std::string& network);
    void AdShow_CustBanner(const std::string& network);
    void AdShow_AppOpen(const std::string& network);
    void AdShow_Native(const std::string& network);
    void AdShow_Inter(const std::string& network);
    void AdFailed_Inter(const std::string& error, const std::string& network);
    // Call at the show; the pause and resume calls do nothing before it.
    void Ad_VideoTimerStart(const std::string& network);
    void Ad_VideoTimerPause();
    void Ad_VideoTimerResume();
    // Belongs at the close of the ad, not at its show, since it reads and stops the timer.
    void AdShow_Reward_WithTime(const std::string& network);
    void Ad_RewardReceived(const std::string& network);
    void AdFailed_Reward(const std::string& error, const std::string& network);

    void DoDebug(const std::string& message) const;
    void SetDebugOn(bool value) { debugOn = value; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Progression(AnalyticsEvent::Progression status, const std::string& name, int score);
    // The defaults stand for "not given": only the rewarded show has a duration, only the failures
    // a reason, and only the custom banner extra members.
    void Ad(AnalyticsEvent::AdAction action, AnalyticsEvent::AdType type,
            const std::string& network, std::optional<std::int64_t> durationMs = std::nullopt,
            std::optional<NoAdReason> reason = std::nullopt, nlohmann::json custom = nullptr);

    bool debugOn = true;
    RewardedVideoTimer videoTimer;
};
