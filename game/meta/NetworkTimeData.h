#pragma once

#include <optional>
#include <string>
#include <string_view>

// The time service's answer: a JSON object whose utc_datetime member is a text.
struct NetworkTimeData {
    std::string utc_datetime;

    // Nothing, with the reason in problem, for a body that is no such object.
    static std::optional<NetworkTimeData> Parse(std::string_view body, std::string& problem);
};
