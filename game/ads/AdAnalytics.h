#pragma once

#include <string>

// Where the ad manager reports to the two analytics managers: revenue to the app-analytics one
// (RevenuePaidEvent) and the game-analytics one (AdRev), and the ad design events (shows,
// failures, rewards, the video timer, low memory) with the provider label.
class AdAnalytics {
public:
    virtual ~AdAnalytics() = default;

    virtual void RevenuePaidEvent(double amount, const std::string& currency,
                                  const std::string& adUnitId, const std::string& formatTag,
                                  const std::string& providerLabel) = 0;
    virtual void AdRev(const std::string& adType, const std::string& provider, double value) = 0;
    virtual void AdEvent(const std::string& name, const std::string& providerLabel) = 0;
};
