#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/scenes/GameContent.h"

// Loads the game's content from the content folder: levels.json (or another level list),
// colors.json, scene.json, skins.json, chests.json, settings.json, ad-ids.json and
// ads-profile.json (or another profile). Nothing is returned unless every file is sound; each
// problem is one message naming the file and what is wrong.
class GameContentLoader {
public:
    static std::optional<GameContent> Load(const std::filesystem::path& contentFolder,
                                           const std::string& levelsPath,
                                           std::vector<std::string>& errors,
                                           const std::string& adsProfilePath = "");
};
