#pragma once

#include <array>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "game/flow/SkinType.h"

// The designer values of the level scene (content/scene.json). Points of the car track are
// relative to the centre of the level's columns, which the scenery follows.
struct SceneSettings {
    struct LevelControllerValues {
        float floatingHeight = 1.0f;
        float defaultHeight = 0.001f;
        float passSpeed = 12.0f;
    };
    struct WaitingLineValues {
        engine::Vector3 position{0.0f, 0.0f, 1.5f};
        int initialSlots = 5;
        int maxSize = 10;
        int maxRowCount = 2;
    };
    struct VehicleQueueValues {
        int poolSize = 3;
        engine::Vector3 vehicleEntrancePoint{0.0f, 0.0f, 4.5f};
        engine::Vector3 spawnPos{-14.0f, 0.0f, 5.5f};
        engine::Vector3 readyPos{0.0f, 0.0f, 5.5f};
        engine::Vector3 despawnPos{14.0f, 0.0f, 5.5f};
        std::array<engine::Vector3, SkinTypeCount> waitingPositions{};
    };
    struct CameraValues {
        engine::Vector3 levelCameraOffset{0.0f};
        engine::Vector3 levelCameraPosition{0.0f, 12.0f, -10.0f};
        engine::Vector3 levelCameraRotation{50.0f, 0.0f, 0.0f};
        float fieldOfView = 60.0f;
        float blendSeconds = 0.8f;
    };
    struct LightValues {
        engine::Vector3 rotation{50.0f, -30.0f, 0.0f};
        float intensity = 0.6f;
        engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    };
    struct PersonValues {
        float idleCycleSeconds = 2.0f;
        // A figure drawn shorter than this many pixels is drawn with its low-detail meshes, and
        // below tinyDetailBelowPixels (no more than lowDetailBelowPixels) with coarser ones.
        float lowDetailBelowPixels = 70.0f;
        float tinyDetailBelowPixels = 40.0f;
    };

    LevelControllerValues levelController;
    WaitingLineValues waitingLine;
    VehicleQueueValues vehicleQueue;
    CameraValues camera;
    LightValues menuLight;
    LightValues gameLight;
    PersonValues person;
};
