#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/LifeToken.h"

// One ask for a rewarded ad on behalf of a button. The answer reaches the caller once, and only
// while its owner lives. Some refusals of the ad manager never call back (rewarded ads switched
// off, no provider ready); so that the button's panel is never left waiting for good, an ask
// with no ad on screen and no answer after AnswerSeconds of real time is answered "not earned",
// and a later answer is dropped.
class RewardedAdRequest {
public:
    // Past the manager's own time limit for a show that never opens.
    static constexpr float AnswerSeconds = 6.0f;

    // False at once (without asking) when there is no ad manager.
    static void Show(const std::string& placement, engine::LifeWatch owner,
                     std::function<void(bool earned)> answered);
};
