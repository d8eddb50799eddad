#pragma once

#include <string>

// Where the ad manager reports to the two analytics managers: revenue to the app-analytics one
// (RevenuePaidEvent) and the game-analytics one (AdRev), and the ad events (shows, failures,
// rewards, the rewarded-ad timer, low memory) with the provider label.
class AdAnalytics {
public:
    enum class Event {
        AdShow_Banner,
        AdShow_CustBanner,
        AdShow_AppOpen,
        AdShow_Native,
        Ad_VideoTimerStart,
        Ad_VideoTimerPause,
        Ad_VideoTimerResume,
        AdShow_Reward_WithTime,
        Ad_RewardReceived,
        LowMemory,
    };

    virtual ~AdAnalytics() = default;

    virtual void RevenuePaidEvent(double amount, const std::string& currency,
                                  const std::string& adUnitId, const std::string& formatTag,
                                  const std::string& providerLabel) = 0;
    virtual void AdRev(const std::string& adType, const std::string& provider, double value) = 0;
    virtual void AdEvent(Event event, const std::string& providerLabel) = 0;
    // No rewarded ad was ready; the error text is the provider's words for its last failed load
    // (empty when it gave none).
    virtual void AdFailed_Reward(const std::string& error, const std::string& providerLabel) = 0;

    static const char* Name(Event event);
};
