#pragma once

#include "game/ads/AdAnalytics.h"

// The ad manager's analytics in the game: revenue to FireManager ("ad_impression") and
// GaManager ("AdRev:…"), every other ad event to GaManager. A wrapper that is not there gets
// nothing, as the ad manager's callers never wait on analytics.
class AdAnalyticsWrappers : public AdAnalytics {
public:
    void RevenuePaidEvent(double amount, const std::string& currency, const std::string& adUnitId,
                          const std::string& formatTag, const std::string& providerLabel) override;
    void AdRev(const std::string& adType, const std::string& provider, double value) override;
    void AdEvent(Event event, const std::string& providerLabel) override;
    void AdFailed_Reward(const std::string& error, const std::string& providerLabel) override;
};
