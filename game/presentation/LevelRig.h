#pragma once

#include <vector>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"

class LevelController;
class LevelVisualizer;
class LightController;
class Vehicle;
class VehicleQueue;
class VirtualCameraController;
class WaitingLine;

// The puzzle's objects of the level scene, wired together.
struct LevelRig {
    LevelController* levelController = nullptr;
    WaitingLine* waitingLine = nullptr;
    VehicleQueue* vehicleQueue = nullptr;
    std::vector<Vehicle*> vehicles;
    LevelVisualizer* levelVisualizer = nullptr;
    VirtualCameraController* cameraController = nullptr;
    LightController* lightController = nullptr;
    engine::Camera* mainCamera = nullptr;
    engine::CameraBrain* cameraBrain = nullptr;
    engine::VirtualCamera* gameCamera = nullptr;
    engine::VirtualCamera* levelCamera = nullptr;
    engine::GameObject* midPoint = nullptr;
    engine::GameObject* environment = nullptr;
};
