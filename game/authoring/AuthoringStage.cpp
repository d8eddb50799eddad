#include "game/authoring/AuthoringStage.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/authoring/LevelEditor.h"
#include "game/board/Grid.h"
#include "game/board/LevelController.h"
#include "game/board/VehicleQueue.h"
#include "game/board/WaitingLine.h"
#include "game/flow/AppConstants.h"
#include "game/presentation/LevelVisualizer.h"
#include "game/presentation/LightController.h"
#include "game/presentation/VirtualCameraController.h"

namespace {
// The layer of the board floor in the game's level scene.
constexpr int GroundLayer = AppConstants::GroundLayer;
}  // namespace

AuthoringStage::AuthoringStage(LevelEditor& editor, LevelRig rig)
    : editor(&editor), rig(std::move(rig)) {}

void AuthoringStage::BuildBoardFloor() {
    engine::GameObject& floor = engine::GameObject::Create("BoardFloor");
    floor.SetLayer(GroundLayer);
    const float cell = AppConstants::CellSize;
    const float width = cell * static_cast<float>(AppConstants::GridColumnCount);
    const float depth = cell * static_cast<float>(AppConstants::GridRowCount);
    const engine::Vector3 origin = AppConstants::GridOriginPosition;
    auto& box = floor.AddComponent<engine::BoxCollider>();
    box.SetCenter({origin.x + width * 0.5f, origin.y - cell * 0.5f, origin.z - depth * 0.5f});
    box.SetSize({width, cell, depth});
}

void AuthoringStage::PrepareLevel(const LevelConfig& config) {
    // The level controller's board answers the wall border test of the scenery.
    if (rig.levelController) {
        if (Grid* board = rig.levelController->GetGrid()) {
            board->SetUpGridForLevel(config);
        }
    }
    if (rig.vehicleQueue) {
        rig.vehicleQueue->SetQueue(config.vehicleColorSequence);
        rig.vehicleQueue->SetVisualType(AppConstants::DefaultEquippedSkin);
    }
    const engine::Vector3 origin = AppConstants::GridOriginPosition;
    if (rig.levelVisualizer) {
        rig.levelVisualizer->SetEnvironmentAt(
            {origin.x + AppConstants::CellSize * static_cast<float>(config.colCount) * 0.5f,
             origin.y, origin.z});
    }
    if (rig.waitingLine) {
        rig.waitingLine->UpdateVisuals();
    }
    if (rig.lightController) {
        rig.lightController->SetGameLight();
    }
}

void AuthoringStage::UseGameCamera(bool use, const LevelConfig& config) {
    if (!rig.cameraController) {
        return;
    }
    if (use) {
        rig.cameraController->SetGameCamera(config.rowCount);
    } else {
        rig.cameraController->DisableAllCameras();
    }
}

void AuthoringStage::Start() {
    editor->StageReady(*this);
}
