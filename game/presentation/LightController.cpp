/*
 * Keeps the two lights in a fixed array and turns them on and off. OnEnable shows the menu light,
 * Start registers the controller with GameManager, and SetGameLight swaps the lights over.
 */
#include "game/presentation/LightController.h"

#include "game/flow/GameManager.h"

LightController::LightController(engine::Light* menuLight, engine::Light* gameLight) {
    sceneLights[MenuLight] = menuLight;
    sceneLights[GameLight] = gameLight;
}

engine::Light* LightController::GetLight(int index) const {
    if (index < 0 || index >= static_cast<int>(sceneLights.size())) {
        return nullptr;
    }
    return sceneLights[static_cast<std::size_t>(index)].get();
}

void LightController::OnEnable() {
    // Both go dark first, so enabling again returns to the menu light even after SetGameLight.
    for (const auto& light : sceneLights) {
        if (light) {
            light->SetEnabled(false);
        }
    }
    if (engine::Light* menu = GetLight(MenuLight)) {
        menu->SetEnabled(true);
    }
}

void LightController::Start() {
    GameManager::Instance()->SetLightManagerUp(this);
}

void LightController::SetGameLight() {
    if (engine::Light* menu = GetLight(MenuLight)) {
        menu->SetEnabled(false);
    }
    if (engine::Light* game = GetLight(GameLight)) {
        game->SetEnabled(true);
    }
}
