#pragma once

#include "engine/render/Light.h"
#include "engine/render/SceneLighting.h"

// The look's sun and the ambient light under it. The game light is a warm sun from behind the
// camera's left shoulder, so the fronts that face the player are lit; it turns the light's
// object to shine the right way. (The game's own two lights take their values from
// content/scene.json.)
class LookLights {
public:
    static void ConfigureGameLight(engine::Light& light);
    // Sky and ground colours of the ambient light, bright enough that shaded sides stay
    // friendly without washing the lit tops out.
    static void ApplyAmbient(engine::SceneLighting& lighting);
};
