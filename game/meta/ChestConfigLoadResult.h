#pragma once

#include <string>
#include <vector>

#include "game/meta/ChestConfig.h"

// Either the chest table or, when anything was wrong with it, only the messages.
struct ChestConfigLoadResult {
    ChestConfig config;
    std::vector<std::string> errors;

    bool Ok() const { return errors.empty(); }
};
