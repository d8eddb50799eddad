/*
 * Moves the dome to the camera's position plus the offset on the first call, the third and so on.
 */
#include "game/ui/behaviours/SkyDome.h"

#include "engine/core/Transform.h"

void SkyDome::LateUpdate() {
    flipFlop = !flipFlop;
    if (!flipFlop) {
        return;
    }
    if (engine::Camera* camera = mainCamera.get()) {
        transform().SetPosition(camera->transform().position() + positionOffset);
    }
}
