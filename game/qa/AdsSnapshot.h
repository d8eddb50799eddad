#pragma once

#include <nlohmann/json.hpp>

// The snapshot's "ads" member: each format's loaded state and provider, the interstitial gaps,
// the first-time window, the shows asked for, and what the ad screen shows now. Null while the
// game has no ad manager.
class AdsSnapshot {
public:
    static nlohmann::json Take();
};
