#pragma once

#include "engine/render/Camera.h"

// The camera of the level scene: a sky that fades from pale blue at the horizon to sky blue at
// the top, and clip planes close enough around the scene to keep its depth precise (the plaza,
// the tiles and the rails lie millimetres apart).
class LookCameras {
public:
    static void ConfigureCamera(engine::Camera& camera);
};
