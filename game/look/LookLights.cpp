/*
 * Sets the sun's angles, warm tint and half intensity, and an ambient light whose sky colour is
 * bluer and brighter than its ground colour.
 */
#include "game/look/LookLights.h"

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"

void LookLights::ConfigureGameLight(engine::Light& light) {
    light.transform().SetEulerAngles({55.0f, 25.0f, 0.0f});
    light.SetColor(engine::Color(1.0f, 0.96f, 0.88f));
    light.SetIntensity(0.5f);
}

void LookLights::ApplyAmbient(engine::SceneLighting& lighting) {
    lighting.skyAmbient = engine::Color(0.52f, 0.55f, 0.62f);
    lighting.groundAmbient = engine::Color(0.38f, 0.36f, 0.36f);
}
