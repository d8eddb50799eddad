#pragma once

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/flow/SkinType.h"

// The scene points of the car track.
struct VehicleTrack {
    // Boarding point beside the platform.
    engine::Ref<engine::GameObject> vehicleEntrancePoint;
    engine::Ref<engine::GameObject> spawnPos;
    engine::Ref<engine::GameObject> readyPos;
    engine::Ref<engine::GameObject> despawnPos;
    // Where the next car waits, per skin (cars differ in length).
    std::array<engine::Ref<engine::GameObject>, SkinTypeCount> waitingPositions;
};
