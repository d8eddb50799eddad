#pragma once

#include <string>

namespace engine {

// Why a provider could not load or show an ad: the network's own code and its words.
struct AdError {
    int code = 0;
    std::string message;
};

}  // namespace engine
