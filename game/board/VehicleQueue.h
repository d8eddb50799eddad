/*
 * Declares the queue that links the colours of a level to a ring of reusable cars. Set-up hands
 * over the track, the cars, the skin and the colours; after that the queue runs on events, with
 * Vehicle::OnVehicleFull driving it and OnVehicleArrival and OnLevelWon reporting back. The index,
 * the active colour and the remaining colours have to move on together.
 */
#pragma once

#include <deque>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "engine/tween/TweenHandle.h"
#include "game/board/ColorName.h"
#include "game/board/VehicleTrack.h"
#include "game/flow/SkinType.h"

class Vehicle;

// Brings the level's cars to the platform one after another from a small pool that is recycled;
// the level is won once the last car is full.
class VehicleQueue : public engine::Behaviour {
public:
    // A car has reached the platform, with its colour.
    static engine::Event<ColorName> OnVehicleArrival;
    // Every car of the level has been filled.
    static engine::Event<> OnLevelWon;

    // Scene set-up, before the first frame.
    void SetTrack(VehicleTrack track);
    // The order of the pool is the order in which the cars take their turns.
    void SetVehicles(std::vector<Vehicle*> pool);

    // Replaces the colours still to come and lets the arrival routine go on.
    void SetQueue(const std::vector<ColorName>& colors);
    void SetVisualType(SkinType skin);
    void AddPassenger(int headWearIndex);
    engine::Vector3 GetVehiclePosition() const;
    engine::Vector3 GetActiveVehicleWorldPosition() const;
    // Changes as soon as a car sets off for the platform, before it arrives.
    ColorName GetActiveColor() const { return activeVehicleColor; }
    int GetNextIndex() const;
    // Includes the car at the waiting spot, whose colour is still on the list.
    int QueueCount() const { return static_cast<int>(vehiclesColors.size()); }
    bool GetVehicleInitialStatus() const;
    void UpdateVisuals();
    void HandleAnimation();
    void OnVehicleFullListener();
    void CheckForWin();
    void VehicleArrivalListener(ColorName color);

    // True once the opening moves have been started, not once the first car has arrived.
    bool IsReady() const { return ready; }
    bool IsQueueReady() const { return queueReady; }
    int GetCurrentVehicleIndex() const { return currentVehicleIndex; }
    SkinType GetVisualType() const { return visualType; }
    const std::vector<engine::Ref<Vehicle>>& GetVehicles() const { return vehicles; }
    // Null when the index lies outside the pool. After a car change this is already the incoming
    // car, even while it drives.
    Vehicle* GetActiveVehicle() const;
    const std::deque<ColorName>& GetRemainingColors() const { return vehiclesColors; }
    engine::GameObject* GetWaitingPos() const { return waitingPos.get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    static constexpr float DriveSpeed = 8.0f;
    // Holds back the second car at the start of the level only; later cars leave for the waiting
    // spot at once.
    static constexpr float NextCarDelay = 0.7f;
    static constexpr float DepartSeconds = 3.0f;
    // Seconds of real time between the last car being full and the win.
    static constexpr float WinDelay = 1.5f;

    engine::Routine ArrivalRoutine();
    engine::TweenHandle DriveTo(Vehicle& car, const engine::Ref<engine::GameObject>& point);
    void Depart(Vehicle& car);
    void SendToWaitingSpot(Vehicle& car, float delay);
    void CloseInputGate();
    Vehicle* At(int index) const;

    // Front first: the colours of cars not yet sent to the platform.
    std::deque<ColorName> vehiclesColors;
    ColorName activeVehicleColor = ColorName::Null;
    SkinType visualType = SkinType::MatchBox;
    engine::Ref<engine::GameObject> vehicleEntrancePoint;
    std::vector<engine::Ref<Vehicle>> vehicles;
    int currentVehicleIndex = 0;
    bool ready = false;
    bool queueReady = false;
    engine::Ref<engine::GameObject> spawnPos;
    engine::Ref<engine::GameObject> waitingPos;
    engine::Ref<engine::GameObject> readyPos;
    engine::Ref<engine::GameObject> despawnPos;
    // One spot per skin, indexed by SkinType; waitingPos is the one in use.
    std::array<engine::Ref<engine::GameObject>, SkinTypeCount> waitingPositions;
    engine::TweenHandle waitingVehicleTween;
    engine::TweenHandle readyVehicleTween;
    engine::TweenHandle departingVehicleTween;
    engine::ScopedConnection fullConnection;
    engine::ScopedConnection arrivalConnection;
};
