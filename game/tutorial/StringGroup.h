#pragma once

#include <string>
#include <vector>

#include "engine/core/Random.h"

// Alternative wordings of one message; one is picked at random each time it is shown.
struct StringGroup {
    std::vector<std::string> group;

    // Empty when the group holds no wording.
    std::string Pick() const {
        if (group.empty()) {
            return {};
        }
        return group[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<int>(group.size())))];
    }
};
