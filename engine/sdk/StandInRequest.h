#pragma once

#include <string>

#include "engine/sdk/AdFormat.h"

// One load a stand-in provider was asked for, and when (realtimeSinceStartup).
namespace engine {

struct StandInRequest {
    AdFormat format = AdFormat::Interstitial;
    std::string unitId;
    double realtime = 0.0;
    bool personalised = false;
};

}  // namespace engine
