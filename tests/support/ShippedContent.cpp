/*
 * Loads the shipped files through the game's own loaders and hands on a result only if it is Ok;
 * otherwise the loader's errors become one exception.
 */
#include "tests/support/ShippedContent.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "game/board/ColorsConfigLoader.h"
#include "game/presentation/SceneSettingsLoader.h"

namespace {
// Does not return, so callers reach their own return only with a loaded result. Each error gets
// its own line.
void Refuse(const std::vector<std::string>& errors) {
    std::string text;
    for (const std::string& error : errors) {
        text += error + "\n";
    }
    throw std::runtime_error(text);
}
}  // namespace

ColorsConfig ShippedContent::Colors() {
    auto loaded = ColorsConfigLoader::LoadFile(COASTER_SOURCE_DIR "/content/colors.json");
    if (!loaded.Ok()) {
        Refuse(loaded.errors);
    }
    return loaded.config;
}

SceneSettings ShippedContent::Scene() {
    auto loaded = SceneSettingsLoader::LoadFile(COASTER_SOURCE_DIR "/content/scene.json");
    if (!loaded.Ok()) {
        Refuse(loaded.errors);
    }
    return loaded.settings;
}
