/*
 * Registers a builder for the level scene which, when it runs, creates the scene's objects and
 * wires them to each other. The rig comes first because its main camera is handed to touch input,
 * the map and the tutorial. The interface comes before the shop controller and the tutorial, which
 * take a page and a layer from it.
 */
#include "game/scenes/LevelScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "game/flow/AppConstants.h"
#include "game/input/PlayerInputHandler.h"
#include "game/look/LevelMapModels.h"
#include "game/meta/ChestManager.h"
#include "game/meta/LevelNodePointer.h"
#include "game/meta/LevelScroller.h"
#include "game/presentation/LevelRig.h"
#include "game/presentation/LevelRigBuilder.h"
#include "game/scenes/BoardFloor.h"
#include "game/tutorial/TutorialController.h"
#include "game/ui/GameUIManager.h"
#include "game/ui/ShopUIController.h"

void LevelScene::Register(const GameContent& content) {
    // The lambda holds its own copy of the content, so the caller's object need not outlive this
    // call and later loads still have their data.
    engine::SceneManager::Register(std::string(Name), [content] { Build(content); });
}

namespace {
// The skin list's trims; a skin it leaves out keeps the look's own.
CarTrims TrimsOf(const std::vector<SkinCardData>& skins) {
    CarTrims trims = CarModels::DefaultTrims();
    for (const SkinCardData& skin : skins) {
        // The skin type's number is the index; if a type is listed twice, the later entry wins.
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
    map.transform().SetPosition(MapOrigin);
    LevelMapModels::BuildGround(map.transform());
    auto& scroller = map.AddComponent<LevelScroller>();
    scroller.SetMainCamera(rig.mainCamera.get());
    scroller.SetDragSettings(MapDragSpeed, MapCameraDepth);
    scroller.SetLevelBlockPrefab(&LevelMapModels::BuildBlock);
    // The pointer works with the scroller set up above, and takes a mask with the map layer's bit,
    // not the layer number.
    map.AddComponent<LevelNodePointer>().SetUp(
        rig.mainCamera.get(), &scroller, engine::Physics::LayerBit(AppConstants::LevelMapLayer));
    // The level camera rides up the map's slope, over the centre line of its blocks.
    if (engine::Transform* levelCameraRig = rig.levelCamera->transform().parent()) {
        // The block offset shifts the rig along X only: an offset of 2 would put it at X 402.
        levelCameraRig->SetPosition(MapOrigin +
                                    engine::Vector3(scroller.GetXBlockOffset(), 0.0f, 0.0f));
        levelCameraRig->SetEulerAngles({-LevelMapModels::SlopeDegrees(), 0.0f, 0.0f});
    }

    engine::GameObject::Create("ChestManager")
        .AddComponent<ChestManager>()
        .SetConfig(content.chests);

    auto& ui = engine::GameObject::Create("GameUIManager").AddComponent<GameUIManager>();
    ui.SetShopManager(
        &engine::GameObject::Create("ShopUIController")
             .AddComponent<ShopUIController>(content.skins, ui.GetMenuPages().GetShopPage()));

    auto& tutorial =
        engine::GameObject::Create("TutorialController").AddComponent<TutorialController>();
    // The callback may outlive the interface, so it checks the watch before using the reference
    // and does nothing once the interface is gone.
    tutorial.SetUp(ui.GetTutorialLayer(), rig.mainCamera.get(), [watch = ui.Watch(), &ui] {
        if (watch.Alive()) {
            ui.Gameplay_ReloadLevel();
        }
    });
    ui.GetSettingsPanel().SetPrivacyPolicyUrl(content.settings.PrivacyPolicyUrl());
}
