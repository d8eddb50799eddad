#include "game/look/LookCameras.h"

#include "engine/core/GameObject.h"
#include "game/look/LookPalette.h"

void LookCameras::ConfigureCamera(engine::Camera& camera) {
    camera.SetFieldOfView(GameFieldOfView);
    camera.SetClipPlanes(0.3f, 150.0f);
    camera.SetBackgroundColor(LookPalette::SkyBottom);
    camera.SetBackgroundTopColor(LookPalette::SkyTop);
}

void LookCameras::ConfigureGameCamera(engine::VirtualCamera& camera) {
    camera.SetFieldOfView(GameFieldOfView);
}

void LookCameras::ConfigureLevelCamera(engine::VirtualCamera& camera) {
    camera.SetFieldOfView(LevelFieldOfView);
    camera.transform().SetEulerAngles({LevelCameraPitch, 0.0f, 0.0f});
}
