#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TweenHandle.h"
#include "game/board/ColorName.h"
#include "game/board/VehicleParts.h"
#include "game/flow/SkinType.h"

class Person;

// One coaster car with three seats. Seated figures pop in as passengers board; the last one
// announces the car full.
class Vehicle : public engine::Behaviour {
public:
    // The car at the platform has its last seat filled.
    static engine::Event<> OnVehicleFull;

    Vehicle() = default;
    Vehicle(VehicleParts parts, ColorName color, SkinType visualType);

    // Both do nothing before the car's first frame and then return false.
    bool ResetVehicle(ColorName color);
    bool SetVisuals(SkinType skin);
    void EnablePassenger(int headWearIndex);
    void AddPassenger(int headWearIndex);
    void SetVehicleMaterial(const std::shared_ptr<engine::Material>& material);
    void SetPassengerMaterial(const std::shared_ptr<engine::Material>& material);
    void DisableAllPassengers();
    int GetPassengerCount() const { return passengerCount; }
    int GetMaxPassengers() const { return maxPassengers; }
    ColorName GetColor() const { return myColor; }
    SkinType GetVisualType() const { return myVisualType; }
    bool IsInitialized() const { return Initialized; }
    const std::vector<engine::Ref<Person>>& GetPassengers() const { return passengers; }
    const engine::Material* GetVehicleRuntimeMaterial() const {
        return vehicleRuntimeMaterial.get();
    }
    const engine::Material* GetPassengerRuntimeMaterial() const {
        return passengerRuntimeMaterial.get();
    }

    // The car's current move along the track. Before a new move, a departure still running ends
    // at once (the car is back at the start of the track) and any other move stops where it is.
    void SetTrackMove(engine::TweenHandle move, bool isDeparture);
    void EndTrackMove();

protected:
    void Start() override;

private:
    void Paint(ColorName color);

    int passengerCount = 0;
    int maxPassengers = 3;
    ColorName myColor = ColorName::Null;
    SkinType myVisualType = SkinType::MatchBox;
    std::vector<engine::Ref<engine::GameObject>> myVisualTransforms;
    std::vector<engine::Ref<Person>> passengers;
    std::shared_ptr<engine::Material> baseVehicleMaterial;
    std::shared_ptr<engine::Material> basePassengerMaterial;
    std::shared_ptr<engine::Material> vehicleRuntimeMaterial;
    std::shared_ptr<engine::Material> passengerRuntimeMaterial;
    std::vector<engine::Ref<engine::MeshRenderer>> vehicleRenderers;
    std::vector<engine::Ref<engine::MeshRenderer>> personRenderers;
    bool Initialized = false;
    engine::TweenHandle trackMove;
    bool trackMoveIsDeparture = false;
};
