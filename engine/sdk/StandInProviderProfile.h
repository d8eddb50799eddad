#pragma once

#include <map>
#include <string>

#include "engine/sdk/StandInUnit.h"

namespace engine {

// One stand-in provider's behaviour: whether it answers at all (one that does not never reports
// a start, a load or a show), how long its start takes, and its units (those not listed behave
// as anyUnit).
struct StandInProviderProfile {
    bool answers = true;
    float initSeconds = 0.2f;
    StandInUnit anyUnit;
    std::map<std::string, StandInUnit> units;

    const StandInUnit& Unit(const std::string& id) const {
        auto found = units.find(id);
        return found == units.end() ? anyUnit : found->second;
    }
    // The unit's own entry, made from anyUnit when it has none, so it can be changed alone.
    StandInUnit& OwnUnit(const std::string& id) {
        return units.try_emplace(id, anyUnit).first->second;
    }
};

}  // namespace engine
