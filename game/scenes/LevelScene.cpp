#include "game/scenes/LevelScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "game/flow/AppConstants.h"
#include "game/input/PlayerInputHandler.h"
#include "game/meta/LevelScroller.h"
#include "game/presentation/LevelRig.h"
#include "game/presentation/LevelRigBuilder.h"
#include "game/ui/GameUIManager.h"

namespace {
// One box under the whole board whose top face is the floor the passengers stand on.
void BuildBoardFloor() {
    engine::GameObject& floor = engine::GameObject::Create("BoardFloor");
    floor.SetLayer(AppConstants::GroundLayer);
    const float cell = AppConstants::CellSize;
    const float width = cell * static_cast<float>(AppConstants::GridColumnCount);
    const float depth = cell * static_cast<float>(AppConstants::GridRowCount);
    const engine::Vector3 origin = AppConstants::GridOriginPosition;
    auto& box = floor.AddComponent<engine::BoxCollider>();
    box.SetCenter({origin.x + width * 0.5f, origin.y - cell * 0.5f, origin.z - depth * 0.5f});
    box.SetSize({width, cell, depth});
}
}  // namespace

void LevelScene::Register(const GameContent& content) {
    engine::SceneManager::Register(std::string(Name), [content] { Build(content); });
}

void LevelScene::Build(const GameContent& content) {
    LevelRig rig = LevelRigBuilder::Build(content.scene, content.levels);
    BuildBoardFloor();

    engine::GameObject& input = engine::GameObject::Create("TouchInput");
    auto& handler = input.AddComponent<PlayerInputHandler>();
    handler.SetMainCamera(rig.mainCamera);
    handler.SetLayers(AppConstants::GroundLayer, AppConstants::PersonLayer);

    engine::GameObject& map = engine::GameObject::Create("LevelMap");
    auto& scroller = map.AddComponent<LevelScroller>();
    scroller.SetMainCamera(rig.mainCamera);
    scroller.SetDragSettings(MapDragSpeed, MapCameraDepth);

    engine::GameObject::Create("GameUIManager").AddComponent<GameUIManager>();
}
