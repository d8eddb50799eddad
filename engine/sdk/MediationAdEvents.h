#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/sdk/MediationRevenue.h"

namespace engine {

// The mediation platform's events of one format, each naming the ad unit. Raised on the main
// thread.
struct MediationAdEvents {
    Event<std::string> OnAdLoaded;
    Event<std::string, int> OnAdLoadFailed;  // unit, error code
    Event<std::string, MediationRevenue> OnAdRevenuePaid;
    Event<std::string> OnAdDisplayed;           // full-screen formats: the ad is on screen
    Event<std::string, int> OnAdDisplayFailed;  // unit, error code
    Event<std::string> OnAdHidden;
    Event<std::string> OnAdReceivedReward;
};

}  // namespace engine
