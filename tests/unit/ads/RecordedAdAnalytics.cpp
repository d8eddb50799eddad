/*
 * Each override appends one Call holding its own method name and its arguments as a JSON array in
 * parameter order, so AdRev("x", "y", 0.5) is kept as ["x", "y", 0.5], and repeated calls leave
 * repeated entries.
 */
#include "tests/unit/ads/RecordedAdAnalytics.h"

void RecordedAdAnalytics::RevenuePaidEvent(double amount, const std::string& currency,
                                           const std::string& adUnitId,
                                           const std::string& formatTag,
                                           const std::string& providerLabel) {
    calls.push_back({"RevenuePaidEvent", nlohmann::json::array({amount, currency, adUnitId,
                                                                formatTag, providerLabel})});
}

void RecordedAdAnalytics::AdRev(const std::string& adType, const std::string& provider,
                                double value) {
    calls.push_back({"AdRev", nlohmann::json::array({adType, provider, value})});
}

void RecordedAdAnalytics::AdEvent(Event event, const std::string& providerLabel) {
    // The event goes in through Name, so args[0] holds what Name returns for it, not the Event
    // value itself.
    calls.push_back({"AdEvent", nlohmann::json::array({Name(event), providerLabel})});
}

void RecordedAdAnalytics::AdFailed_Reward(const std::string& error,
                                          const std::string& providerLabel) {
    calls.push_back({"AdFailed_Reward", nlohmann::json::array({error, providerLabel})});
}
