#pragma once

#include <string>

namespace engine {

// One adapter's readiness, as the direct network reports it when it has started.
struct AdapterStatus {
    std::string name;
    bool ready = false;
    std::string description;
};

}  // namespace engine
