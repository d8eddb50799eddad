#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/sdk/AdPosition.h"
#include "engine/sdk/BannerSize.h"

namespace engine {

// A banner to draw: its unit and network, its size and place, and for the mediation platform's
// strips their width in points (0: the size's own) and background colour.
struct BannerContent {
    std::string unitId;
    std::string network;
    BannerSize size = BannerSize::Standard;
    AdPosition position;
    float width = 0.0f;
    Color background{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace engine
