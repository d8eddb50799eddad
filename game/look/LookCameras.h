#pragma once

#include "engine/camera/VirtualCamera.h"
#include "engine/render/Camera.h"

// The camera settings of the look: a sky-gradient background and clip planes that keep the
// board's depth precise, and the lenses of the game and level-map virtual cameras.
class LookCameras {
public:
    static constexpr float GameFieldOfView = 50.0f;
    static constexpr float LevelFieldOfView = 55.0f;
    // The level-map camera looks down at the map at this angle (degrees below the horizon).
    static constexpr float LevelCameraPitch = 52.0f;

    static void ConfigureCamera(engine::Camera& camera);
    static void ConfigureGameCamera(engine::VirtualCamera& camera);
    static void ConfigureLevelCamera(engine::VirtualCamera& camera);
};
