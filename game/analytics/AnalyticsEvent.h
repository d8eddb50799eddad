#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/analytics/NoAdReason.h"

// The events as the two analytics wrappers pass them to their back ends, each a JSON object
// whose members docs/analytics.md lists.
class AnalyticsEvent {
public:
    enum class Progression { Start, Complete, Fail };
    enum class AdAction { Show, FailedShow, RewardReceived };
    enum class AdType { Banner, Interstitial, RewardedVideo, AppOpen, OfferWall };
    using Parameter = std::pair<std::string, nlohmann::json>;

    static nlohmann::json ProgressionEvent(Progression status, std::vector<std::string> names,
                                           std::optional<std::int32_t> score);
    static nlohmann::json DesignEvent(const std::string& id, std::optional<float> value);
    // `detail` is the display time in milliseconds (rewarded video) or nothing; `reason` is set
    // for a failed show.
    static nlohmann::json AdEvent(AdAction action, AdType type, const std::string& network,
                                  std::optional<std::int64_t> durationMs,
                                  std::optional<NoAdReason> reason,
                                  nlohmann::json customFields = nullptr);
    // Parameters keep their order.
    static nlohmann::json AppEvent(const std::string& name, const std::vector<Parameter>& params);
    static nlohmann::json UserProperty(const std::string& name, const std::string& value);

    static const char* Name(Progression status);
    static const char* Name(AdAction action);
    static const char* Name(AdType type);
};
