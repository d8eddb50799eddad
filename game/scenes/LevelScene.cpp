#include "game/scenes/LevelScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/flow/AppConstants.h"
#include "game/input/PlayerInputHandler.h"
#include "game/meta/LevelScroller.h"
#include "game/presentation/LevelRig.h"
#include "game/presentation/LevelRigBuilder.h"
#include "game/scenes/BoardFloor.h"
#include "game/ui/GameUIManager.h"
#include "game/ui/ShopUIController.h"

void LevelScene::Register(const GameContent& content) {
    engine::SceneManager::Register(std::string(Name), [content] { Build(content); });
}

namespace {
// The skin list's trims; a skin it leaves out keeps the look's own.
CarTrims TrimsOf(const std::vector<SkinCardData>& skins) {
    CarTrims trims = CarModels::DefaultTrims();
    for (const SkinCardData& skin : skins) {
        trims[static_cast<std::size_t>(skin.skinType)] = skin.trim;
    }
    return trims;
}
}  // namespace

void LevelScene::Build(const GameContent& content) {
    LevelRig rig = LevelRigBuilder::Build(content.scene, content.levels, TrimsOf(content.skins));
    BoardFloor::Build();

    engine::GameObject& input = engine::GameObject::Create("TouchInput");
    auto& handler = input.AddComponent<PlayerInputHandler>();
    handler.SetMainCamera(rig.mainCamera.get());
    handler.SetLayers(AppConstants::GroundLayer, AppConstants::PersonLayer);

    engine::GameObject& map = engine::GameObject::Create("LevelMap");
    auto& scroller = map.AddComponent<LevelScroller>();
    scroller.SetMainCamera(rig.mainCamera.get());
    scroller.SetDragSettings(MapDragSpeed, MapCameraDepth);

    auto& ui = engine::GameObject::Create("GameUIManager").AddComponent<GameUIManager>();
    ui.SetShopManager(
        &engine::GameObject::Create("ShopUIController")
             .AddComponent<ShopUIController>(content.skins, ui.GetMenuPages().GetShopPage()));
    ui.GetSettingsPanel().SetPrivacyPolicyUrl(content.settings.PrivacyPolicyUrl());
}
