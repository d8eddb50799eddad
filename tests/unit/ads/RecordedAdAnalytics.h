/*
 * An ad analytics sink that turns calls with different signatures into one list of method name and
 * JSON arguments.
 */
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/ads/AdAnalytics.h"

// Keeps every analytics call of the ad manager, in order, for the tests to read.
class RecordedAdAnalytics : public AdAnalytics {
public:
    struct Call {
        std::string method;
        nlohmann::json args;
    };

    void RevenuePaidEvent(double amount, const std::string& currency, const std::string& adUnitId,
                          const std::string& formatTag, const std::string& providerLabel) override;
    void AdRev(const std::string& adType, const std::string& provider, double value) override;
    void AdEvent(Event event, const std::string& providerLabel) override;
    void AdFailed_Reward(const std::string& error, const std::string& providerLabel) override;

    // Returns the live list, not a copy: later calls show up in it, and an append may reallocate,
    // so don't hold a reference to an element across frames.
    const std::vector<Call>& Calls() const { return calls; }

private:
    std::vector<Call> calls;
};
