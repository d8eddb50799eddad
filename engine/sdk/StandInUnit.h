#pragma once

#include <string>

#include "engine/core/Random.h"

namespace engine {

// How a stand-in provider treats one ad unit: how often a load fills (1 always, 0 never, between
// a chance drawn from the game's seeded generator), how long it takes, the error code of a load
// that does not fill, whether its ads fail to show, and what an impression earns (in the
// currency, or from the network, named).
struct StandInUnit {
    float fill = 1.0f;
    float latencySeconds = 0.5f;
    int errorCode = 3;
    bool showFails = false;
    double value = 0.0;
    std::string currency = "USD";
    std::string network;

    bool RollFill() const {
        if (fill >= 1.0f) {
            return true;
        }
        return fill > 0.0f && Random::Value() < fill;
    }
};

}  // namespace engine
