#pragma once

#include <functional>
#include <string>

#include "engine/core/LifeToken.h"

// One ask for a rewarded ad on behalf of a button: the ad manager's answer reaches the caller
// only while its owner lives (a panel's scene may be gone when an ad closes).
class RewardedAdRequest {
public:
    // False at once, without asking, when there is no ad manager.
    static void Show(const std::string& placement, engine::LifeWatch owner,
                     std::function<void(bool earned)> answered);
};
