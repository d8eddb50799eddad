#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"
#include "game/ads/AdAnalytics.h"

// Keeps the analytics calls of the ad manager until the analytics managers are in the game, and
// announces each (the events file writes them).
class RecordedAdAnalytics : public AdAnalytics {
public:
    struct Call {
        std::string method;
        nlohmann::json args;
    };

    static engine::Event<const Call&> OnCall;

    void RevenuePaidEvent(double amount, const std::string& currency, const std::string& adUnitId,
                          const std::string& formatTag, const std::string& providerLabel) override;
    void AdRev(const std::string& adType, const std::string& provider, double value) override;
    void AdEvent(const std::string& name, const std::string& providerLabel) override;

    const std::vector<Call>& Calls() const { return calls; }

private:
    void Record(std::string method, nlohmann::json args);

    std::vector<Call> calls;
};
