#pragma once

#include "engine/render/Light.h"
#include "engine/render/SceneLighting.h"

// The two lights of the level scene and the ambient light under them. The game light is a warm
// sun from behind the camera's left shoulder, so the fronts that face the player are lit; the
// menu light is softer and rosier, for the level map behind the menus. Each turns the light's
// object to shine the right way.
class LookLights {
public:
    static void ConfigureMenuLight(engine::Light& light);
    static void ConfigureGameLight(engine::Light& light);
    // Sky and ground colours of the ambient light, bright enough that shaded sides stay
    // friendly without washing the lit tops out.
    static void ApplyAmbient(engine::SceneLighting& lighting);
};
