#pragma once

#include <string>

#include "engine/sdk/AdFormat.h"

namespace engine {

// What a full-screen ad on screen is: its format and unit, the network that serves it, and the
// times its screen keeps (the close button appears after closeAfterSeconds; a rewarded ad is
// watched to the end after watchSeconds). Both times run on real time: the game's clock stands
// still behind an interstitial.
struct FullScreenAdContent {
    AdFormat format = AdFormat::Interstitial;
    std::string unitId;
    std::string network;
    float closeAfterSeconds = 3.0f;
    float watchSeconds = 5.0f;
};

}  // namespace engine
