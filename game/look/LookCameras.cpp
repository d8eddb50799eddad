/*
 * Gives the camera its clip range of 0.3 to 150 and two-colour sky.
 */
#include "game/look/LookCameras.h"

#include "game/look/LookPalette.h"

void LookCameras::ConfigureCamera(engine::Camera& camera) {
    camera.SetClipPlanes(0.3f, 150.0f);
    camera.SetBackgroundColor(LookPalette::SkyBottom);
    camera.SetBackgroundTopColor(LookPalette::SkyTop);
}
