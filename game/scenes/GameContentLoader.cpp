/*
 * Reads each content file with its own loader, gathers the complaints into the caller's error
 * list, and only then decides whether a GameContent can be handed out. A faulty file doesn't stop
 * the ones after it from being read, so one run reports the problems of the whole folder. Two
 * inputs can be swapped for other paths: the level list and the ad profile.
 */
#include "game/scenes/GameContentLoader.h"

#include "game/ads/AdSettingsLoader.h"
#include "game/ads/AdsProfileLoader.h"
#include "game/board/ColorsConfigLoader.h"
#include "game/board/LevelListLoader.h"
#include "game/meta/ChestConfigLoader.h"
#include "game/meta/NetworkSettings.h"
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
                                                   std::vector<std::string>& errors,
                                                   const std::string& adsProfilePath) {
    // An empty path means the folder's own levels.json; a given path is used as it stands, not
    // joined to the content folder.
    const std::string levelsFile =
        levelsPath.empty() ? (contentFolder / "levels.json").string() : levelsPath;
    LevelListLoadResult levels = LevelListLoader::LoadFile(levelsFile);
    ColorsConfigLoadResult colors =
        ColorsConfigLoader::LoadFile((contentFolder / "colors.json").string());
    SceneSettingsLoadResult scene =
        SceneSettingsLoader::LoadFile((contentFolder / "scene.json").string());
    SkinCatalogLoadResult skins =
        SkinCatalogLoader::LoadFile((contentFolder / "skins.json").string());
    ChestConfigLoadResult chests =
        ChestConfigLoader::LoadFile((contentFolder / "chests.json").string());
    // The count is taken before this load adds its messages, so ones the caller already had don't
    // fail it: a list arriving with 2 and ending with 3 means one new problem and no content.
    const std::size_t before = errors.size();
    Append(errors, levels.errors);
    Append(errors, colors.errors);
    Append(errors, scene.errors);
    Append(errors, skins.errors);
    Append(errors, chests.errors);
    std::optional<NetworkSettings> network =
        NetworkSettings::Load(ContentPaths::SettingsFile(contentFolder), errors);
    std::string problem;
    std::optional<GameSettings> settings =
        GameSettings::Load(ContentPaths::SettingsFile(contentFolder), &problem);
    if (!settings) {
        errors.push_back(problem);
    }
    std::optional<AdSettings> ads =
        AdSettingsLoader::LoadFile((contentFolder / "ad-ids.json").string(), errors);
    std::optional<engine::StandInAdProfile> adsProfile = AdsProfileLoader::LoadFile(
        adsProfilePath.empty() ? (contentFolder / "ads-profile.json").string() : adsProfilePath,
        errors);
    if (errors.size() != before || !network || !settings || !ads || !adsProfile) {
        return std::nullopt;
    }
    // Values go in by position, so this order must match the member order of GameContent; the
    // optionals were checked just above.
    return GameContent{
        std::move(levels.levels), std::move(colors.config), std::move(scene.settings),
        std::move(skins.cards),   std::move(*network),      std::move(chests.config),
        std::move(*ads),          std::move(*adsProfile),   std::move(*settings)};
}
