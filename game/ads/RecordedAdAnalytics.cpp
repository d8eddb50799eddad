/*
 * Turns each analytics call into its method name and a JSON array of the arguments in their
 * declared order, then stores and announces it through Record.
 */
#include "game/ads/RecordedAdAnalytics.h"

engine::Event<const RecordedAdAnalytics::Call&> RecordedAdAnalytics::OnCall;

void RecordedAdAnalytics::RevenuePaidEvent(double amount, const std::string& currency,
                                           const std::string& adUnitId,
                                           const std::string& formatTag,
                                           const std::string& providerLabel) {
    Record("RevenuePaidEvent",
           nlohmann::json::array({amount, currency, adUnitId, formatTag, providerLabel}));
}

void RecordedAdAnalytics::AdRev(const std::string& adType, const std::string& provider,
                                double value) {
    Record("AdRev", nlohmann::json::array({adType, provider, value}));
}

void RecordedAdAnalytics::AdEvent(const std::string& name, const std::string& providerLabel) {
    Record("AdEvent", nlohmann::json::array({name, providerLabel}));
}

void RecordedAdAnalytics::Record(std::string method, nlohmann::json args) {
    // Stored before the announcement, so a listener already sees the call in Calls(). The
    // reference it gets points into the vector and may dangle after the next recorded call, so
    // copy it to keep it.
    calls.push_back({std::move(method), std::move(args)});
    OnCall.Raise(calls.back());
}
