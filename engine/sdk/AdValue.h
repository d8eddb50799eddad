#pragma once

#include <string>

namespace engine {

// What the direct network says an impression earned: an amount in the named currency.
struct AdValue {
    double value = 0.0;
    std::string currencyCode;
};

}  // namespace engine
