#pragma once

#include <nlohmann/json.hpp>

// The snapshot's "time" member: the real time since start-up, the trusted clock and the
// connectivity check as QA sees them.
class TimeSnapshot {
public:
    static nlohmann::json Take();
};
