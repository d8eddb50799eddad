#pragma once

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/board/VehicleParts.h"

// What CarModels built under a car: the parts its Vehicle takes over and the three seat points
// the riders sit on.
struct CarFigure {
    VehicleParts parts;
    std::array<engine::Ref<engine::GameObject>, 3> seats;
    // The colour-blind plaque on the side towards the player ("Plate", hidden, no mesh yet).
    engine::Ref<engine::MeshRenderer> plate;
};
