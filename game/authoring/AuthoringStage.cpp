/*
 * Connects the level editor to the game's own level objects, taken from the rig as references that
 * may be empty. Each method looks its object up at the time of the call and skips that part of the
 * work if it is gone. Start passes this stage to the editor, which can then call the other
 * methods.
 */
#include "game/authoring/AuthoringStage.h"

#include "game/authoring/LevelEditor.h"
#include "game/authoring/PhonePreview.h"
#include "game/board/LevelController.h"
#include "game/flow/AppConstants.h"
#include "game/presentation/LightController.h"
#include "game/presentation/VirtualCameraController.h"

AuthoringStage::AuthoringStage(LevelEditor& editor, const LevelRig& rig)
    : editor(&editor),
      levelController(rig.levelController),
      cameraController(rig.cameraController),
      gameCamera(rig.gameCamera),
      lightController(rig.lightController) {}

void AuthoringStage::PrepareLevel(const LevelConfig& config) {
    // The level controller's board also answers the wall border test of the scenery.
    if (LevelController* controller = levelController.get()) {
        controller->SetUpLevel(config, AppConstants::DefaultEquippedSkin);
    }
    if (LightController* light = lightController.get()) {
        light->SetGameLight();
    }
}

void AuthoringStage::UseGameCamera(bool use, const LevelConfig& config) {
    VirtualCameraController* cameras = cameraController.get();
    if (!cameras) {
        return;
    }
    if (use) {
        PhonePreview::FrameGameCamera(*cameras, config);
    } else {
        // Switching every game camera off leaves the view to the editor.
        cameras->DisableAllCameras();
    }
}

bool AuthoringStage::BoardFitsPhone(const LevelConfig& config) const {
    if (const engine::VirtualCamera* camera = gameCamera.get()) {
        return PhonePreview::BoardFits(*camera, config);
    }
    // With no game camera there is nothing to measure against, so the answer is no.
    return false;
}

void AuthoringStage::Start() {
    editor->StageReady(*this);
}
