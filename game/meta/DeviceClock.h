#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/persistence/DateTime.h"

// The device's UTC clock as the chest clock reads it. QA and tests may replace it with a fixed
// instant that then advances with the real time since start-up, so a run can pretend the device
// clock was moved between two starts.
class DeviceClock {
public:
    static DateTime UtcNow();
    // Nothing puts the device's own clock back.
    static void SetFixedUtc(std::optional<DateTime> instant) { fixedUtc = instant; }
    static std::optional<DateTime> GetFixedUtc() { return fixedUtc; }

    // yyyy-MM-ddTHH:mm:ss, an optional fraction of up to seven digits, then "Z" or an offset
    // (+hh:mm, -hh:mm); the result is UTC. Nothing, with the reason in problem, otherwise.
    static std::optional<DateTime> ParseInstant(std::string_view text, std::string& problem);

private:
    static inline std::optional<DateTime> fixedUtc;
};
