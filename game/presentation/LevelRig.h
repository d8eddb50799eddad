/*
 * Plain data without behaviour: LevelRigBuilder::Build fills it step by step and returns it by
 * value.
 */
#pragma once

#include <vector>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"

class LevelController;
class LevelVisualizer;
class LightController;
class Vehicle;
class VehicleQueue;
class VirtualCameraController;
class WaitingLine;

// The puzzle's objects of the level scene, wired together; held across frames, so each reads
// as absent once destroyed.
struct LevelRig {
    engine::Ref<LevelController> levelController;
    engine::Ref<WaitingLine> waitingLine;
    engine::Ref<VehicleQueue> vehicleQueue;
    // In pool order: entry i is the car built with index i, and vehicleQueue receives the same
    // cars.
    std::vector<engine::Ref<Vehicle>> vehicles;
    engine::Ref<LevelVisualizer> levelVisualizer;
    engine::Ref<VirtualCameraController> cameraController;
    engine::Ref<LightController> lightController;
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::CameraBrain> cameraBrain;
    engine::Ref<engine::VirtualCamera> gameCamera;
    engine::Ref<engine::VirtualCamera> levelCamera;
    // Target of gameCamera, so moving it moves the view.
    engine::Ref<engine::GameObject> midPoint;
    // Parent of the track points, which shift along with it.
    engine::Ref<engine::GameObject> environment;
};
