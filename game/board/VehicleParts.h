#pragma once

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

class Person;

// What a car is made of, handed to its Vehicle when the car is built.
struct VehicleParts {
    // One model per SkinType, in SkinType order.
    std::vector<engine::Ref<engine::GameObject>> visualTransforms;
    // The seated figures, one per seat.
    std::vector<engine::Ref<Person>> passengers;
    std::shared_ptr<engine::Material> baseVehicleMaterial;
    std::shared_ptr<engine::Material> basePassengerMaterial;
    std::vector<engine::Ref<engine::MeshRenderer>> vehicleRenderers;
    std::vector<engine::Ref<engine::MeshRenderer>> personRenderers;
};
