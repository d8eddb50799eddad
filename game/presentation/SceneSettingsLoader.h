#pragma once

#include <string>
#include <string_view>

#include "game/presentation/SceneSettingsLoadResult.h"

// Reads content/scene.json and checks every value. Each message names the file, the section
// and the field.
class SceneSettingsLoader {
public:
    static SceneSettingsLoadResult LoadFile(const std::string& path);
    static SceneSettingsLoadResult LoadText(std::string_view text, const std::string& sourceName);
};
