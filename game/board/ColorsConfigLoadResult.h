#pragma once

#include <string>
#include <vector>

#include "game/board/ColorsConfig.h"

// Either the colour table or, when anything was wrong with it, only the messages.
struct ColorsConfigLoadResult {
    ColorsConfig config;
    std::vector<std::string> errors;

    bool Ok() const { return errors.empty(); }
};
