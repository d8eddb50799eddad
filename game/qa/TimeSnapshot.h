#pragma once

#include <nlohmann/json.hpp>

// The snapshot's "time" member: the trusted clock and the connectivity check as QA sees them.
class TimeSnapshot {
public:
    static nlohmann::json Take();
};
