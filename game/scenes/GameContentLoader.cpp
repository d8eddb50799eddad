#include "game/scenes/GameContentLoader.h"

#include "game/board/ColorsConfigLoader.h"
#include "game/board/LevelListLoader.h"
#include "game/meta/SkinCatalogLoader.h"
#include "game/persistence/ContentPaths.h"
#include "game/persistence/GameSettings.h"
#include "game/presentation/SceneSettingsLoader.h"

namespace {
void Append(std::vector<std::string>& to, const std::vector<std::string>& from) {
    to.insert(to.end(), from.begin(), from.end());
}
}  // namespace

std::optional<GameContent> GameContentLoader::Load(const std::filesystem::path& contentFolder,
                                                   const std::string& levelsPath,
                                                   std::vector<std::string>& errors) {
    const std::string levelsFile =
        levelsPath.empty() ? (contentFolder / "levels.json").string() : levelsPath;
    LevelListLoadResult levels = LevelListLoader::LoadFile(levelsFile);
    ColorsConfigLoadResult colors =
        ColorsConfigLoader::LoadFile((contentFolder / "colors.json").string());
    SceneSettingsLoadResult scene =
        SceneSettingsLoader::LoadFile((contentFolder / "scene.json").string());
    SkinCatalogLoadResult skins =
        SkinCatalogLoader::LoadFile((contentFolder / "skins.json").string());
    const std::size_t before = errors.size();
    Append(errors, levels.errors);
    Append(errors, colors.errors);
    Append(errors, scene.errors);
    Append(errors, skins.errors);
    std::string problem;
    std::optional<GameSettings> settings =
        GameSettings::Load(ContentPaths::SettingsFile(contentFolder), &problem);
    if (!settings) {
        errors.push_back(problem);
    }
    if (errors.size() != before) {
        return std::nullopt;
    }
    return GameContent{std::move(levels.levels), std::move(colors.config),
                       std::move(scene.settings), std::move(skins.cards),
                       std::move(*settings)};
}
