#pragma once

#include <string>

namespace engine {

// What the mediation platform says an impression earned: always US dollars, and the name of the
// network that served it.
struct MediationRevenue {
    double revenueUsd = 0.0;
    std::string networkName;
};

}  // namespace engine
