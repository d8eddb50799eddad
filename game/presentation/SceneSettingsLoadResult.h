#pragma once

#include <string>
#include <vector>

#include "game/presentation/SceneSettings.h"

// Either the scene settings or, when anything was wrong with them, only the messages.
struct SceneSettingsLoadResult {
    SceneSettings settings;
    std::vector<std::string> errors;

    bool Ok() const { return errors.empty(); }
};
