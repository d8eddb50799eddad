/*
 * Builds each analytics event as a JSON object, tagged "game" or "app" in its "sdk" member. The
 * Name overloads turn enum values into the texts that are sent, and optional members are left out
 * when they have no value instead of being written as null. Nothing is stored or sent here; the
 * caller gets the finished object.
 */
#include "game/analytics/AnalyticsEvent.h"

#include <charconv>
#include <cstdlib>
#include <string>

using nlohmann::json;

const char* AnalyticsEvent::Name(Progression status) {
    switch (status) {
        case Progression::Start:
            return "Start";
        case Progression::Complete:
            return "Complete";
        case Progression::Fail:
            return "Fail";
    }
    // Reached only by a value outside the enum, such as one cast from an integer; the other Name
    // overloads also fall back to their first text.
    return "Start";
}

const char* AnalyticsEvent::Name(AdAction action) {
    switch (action) {
        case AdAction::Show:
            return "show";
        case AdAction::FailedShow:
            return "failed_show";
        case AdAction::RewardReceived:
            return "reward_received";
    }
    return "show";
}

const char* AnalyticsEvent::Name(AdType type) {
    switch (type) {
        case AdType::Banner:
            return "banner";
        case AdType::Interstitial:
            return "interstitial";
        case AdType::RewardedVideo:
            return "rewarded_video";
        case AdType::AppOpen:
            return "app_open";
        case AdType::OfferWall:
            return "offer_wall";
    }
    return "banner";
}

json AnalyticsEvent::ProgressionEvent(Progression status, std::vector<std::string> names,
                                      std::optional<std::int32_t> score) {
    json event{{"sdk", "game"},
               {"kind", "progression"},
               {"status", Name(status)},
               {"names", std::move(names)}};
    // Tests for presence, not for zero, so a score of 0 is still written.
    if (score) {
        event["score"] = *score;
    }
    return event;
}

namespace {
// The value a 32-bit float stands for (0.0035), not its double widening (0.0035000001080…), so
// a warehouse reads what the game sent.
double AsWritten(float value) {
    char text[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same float,
    // here "0.0035"; strtod then gives the double nearest to that text. The result is not
    // null-terminated, so the string is cut at end.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::strtod(std::string(text, end).c_str(), nullptr);
}
}  // namespace

json AnalyticsEvent::DesignEvent(const std::string& id, std::optional<float> value) {
    json event{{"sdk", "game"}, {"kind", "design"}, {"event", id}};
    if (value) {
        event["value"] = AsWritten(*value);
    }
    return event;
}

json AnalyticsEvent::AdEvent(AdAction action, AdType type, const std::string& network,
                             std::optional<std::int64_t> durationMs,
                             std::optional<NoAdReason> reason, json customFields) {
    // The placement is the fixed two-character string "[]", not a JSON array.
    json event{{"sdk", "game"},        {"kind", "ad"},       {"action", Name(action)},
               {"adType", Name(type)}, {"network", network}, {"placement", "[]"}};
    if (durationMs) {
        event["durationMs"] = *durationMs;
    }
    if (reason) {
        event["noAdReason"] = NoAdReasonName(*reason);
    }
    // The default null is not an object and adds no member, while an empty object is still
    // written.
    if (customFields.is_object()) {
        event["custom"] = std::move(customFields);
    }
    return event;
}

json AnalyticsEvent::AppEvent(const std::string& name, const std::vector<Parameter>& params) {
    // Starts as an explicit array, so no parameters gives [] and not null. One entry per parameter
    // keeps the order and any repeated names, which a JSON object keyed by name would lose.
    json list = json::array();
    for (const Parameter& param : params) {
        list.push_back(json{{"name", param.first}, {"value", param.second}});
    }
    return json{{"sdk", "app"}, {"kind", "app_event"}, {"name", name}, {"params", list}};
}

json AnalyticsEvent::UserProperty(const std::string& name, const std::string& value) {
    return json{{"sdk", "app"}, {"kind", "user_property"}, {"name", name}, {"value", value}};
}
