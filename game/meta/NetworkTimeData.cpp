/*
 * Takes the utc_datetime text out of the time service's answer without checking that it is a date.
 */
#include "game/meta/NetworkTimeData.h"

#include <nlohmann/json.hpp>

std::optional<NetworkTimeData> NetworkTimeData::Parse(std::string_view body, std::string& problem) {
    // Exceptions are switched off: a malformed body becomes a discarded value, which is no object
    // and so is refused just below.
    const nlohmann::json answer = nlohmann::json::parse(body, nullptr, false);
    if (!answer.is_object()) {
        problem = "the time service's answer is not a JSON object";
        return std::nullopt;
    }
    auto value = answer.find("utc_datetime");
    if (value == answer.end() || !value->is_string()) {
        problem = "the time service's answer has no utc_datetime text";
        return std::nullopt;
    }
    return NetworkTimeData{value->get<std::string>()};
}
