/*
 * Feeds a list of colours through a ring of cars. Once every car is initialized and SetQueue has
 * been called, ArrivalRoutine lets HandleAnimation drive the first car to the platform and a
 * second to the waiting spot. From then on each OnVehicleFull sends the full car off, brings the
 * waiting one in and recycles the next car of the ring. A colour leaves vehiclesColors when its
 * car sets off for the platform, so an empty list on a full car means that the level is done.
 */
#include "game/board/VehicleQueue.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTween.h"
#include "game/board/BoardFeedback.h"
#include "game/board/Vehicle.h"
#include "game/flow/GameManager.h"

engine::Event<ColorName> VehicleQueue::OnVehicleArrival;
engine::Event<> VehicleQueue::OnLevelWon;

void VehicleQueue::SetTrack(VehicleTrack track) {
    vehicleEntrancePoint = track.vehicleEntrancePoint;
    spawnPos = track.spawnPos;
    readyPos = track.readyPos;
    despawnPos = track.despawnPos;
    waitingPositions = track.waitingPositions;
    // The waiting spot depends on the skin, so it is picked again here, in SetVisualType and in
    // UpdateVisuals.
    waitingPos = waitingPositions[static_cast<std::size_t>(visualType)];
}

void VehicleQueue::SetVehicles(std::vector<Vehicle*> pool) {
    vehicles.clear();
    for (Vehicle* car : pool) {
        vehicles.emplace_back(car);
    }
}

void VehicleQueue::CloseInputGate() {
    GameManager::Instance()->SetInput(false);
}

void VehicleQueue::Awake() {
    // Input is closed at every start-up step and opened by HandleAnimation when the first car
    // arrives.
    CloseInputGate();
}

void VehicleQueue::OnEnable() {
    CloseInputGate();
    fullConnection = Vehicle::OnVehicleFull.Subscribe(Watch(), [this] { OnVehicleFullListener(); });
    arrivalConnection = OnVehicleArrival.Subscribe(
        Watch(), [this](ColorName color) { VehicleArrivalListener(color); });
}

void VehicleQueue::OnDisable() {
    // Both events are static and outlive this queue, so the handlers must be taken off.
    fullConnection.Disconnect();
    arrivalConnection.Disconnect();
}

void VehicleQueue::VehicleArrivalListener(ColorName) {
    BoardFeedback::Play(SoundEffect::VehicleArrival);
}

void VehicleQueue::Start() {
    CloseInputGate();
    StartRoutine(ArrivalRoutine());
}

engine::Routine VehicleQueue::ArrivalRoutine() {
    // ResetVehicle and SetVisuals do nothing on a car that has not started, so the first car would
    // otherwise drive in unpainted. The two waits allow the cars and the colours to become ready
    // in either order.
    co_await engine::WaitUntil([this] { return GetVehicleInitialStatus(); });
    co_await engine::WaitUntil([this] { return queueReady; });
    UpdateVisuals();
    HandleAnimation();
    ready = true;
}

void VehicleQueue::SetQueue(const std::vector<ColorName>& colors) {
    vehiclesColors.assign(colors.begin(), colors.end());
    queueReady = true;
}

void VehicleQueue::SetVisualType(SkinType skin) {
    auto index = static_cast<std::size_t>(skin);
    if (index >= waitingPositions.size()) {
        engine::Log::Error("Unknown car skin " + SkinTypeName(skin));
        return;
    }
    // Only the choice and the spot change here; the cars get their new models in UpdateVisuals.
    visualType = skin;
    waitingPos = waitingPositions[index];
}

Vehicle* VehicleQueue::At(int index) const {
    if (index < 0 || index >= static_cast<int>(vehicles.size())) {
        return nullptr;
    }
    return vehicles[static_cast<std::size_t>(index)].get();
}

Vehicle* VehicleQueue::GetActiveVehicle() const {
    return At(currentVehicleIndex);
}

void VehicleQueue::AddPassenger(int headWearIndex) {
    if (Vehicle* car = GetActiveVehicle()) {
        car->AddPassenger(headWearIndex);
    }
}

engine::Vector3 VehicleQueue::GetVehiclePosition() const {
    if (engine::GameObject* point = vehicleEntrancePoint.get()) {
        return point->transform().position();
    }
    return engine::Vectors::Zero;
}

engine::Vector3 VehicleQueue::GetActiveVehicleWorldPosition() const {
    if (Vehicle* car = GetActiveVehicle()) {
        return car->transform().position();
    }
    return engine::Vectors::Zero;
}

int VehicleQueue::GetNextIndex() const {
    int next = currentVehicleIndex + 1;
    // Wraps round the pool: with three cars, 0, 1, 2 and then 0 again.
    return next >= static_cast<int>(vehicles.size()) ? 0 : next;
}

bool VehicleQueue::GetVehicleInitialStatus() const {
    for (const auto& car : vehicles) {
        // Empty places in the pool are passed over, so they cannot hold up the start.
        if (car && !car->IsInitialized()) {
            return false;
        }
    }
    return true;
}

void VehicleQueue::UpdateVisuals() {
    waitingPos = waitingPositions[static_cast<std::size_t>(visualType)];
    for (const auto& car : vehicles) {
        if (car) {
            car->SetVisuals(visualType);
        }
    }
}

engine::TweenHandle VehicleQueue::DriveTo(Vehicle& car,
                                          const engine::Ref<engine::GameObject>& point) {
    // Without this the old move would go on pulling the car while the new one runs.
    car.EndTrackMove();
    if (!point) {
        engine::Log::Error("Car track point missing");
        return {};
    }
    engine::TweenHandle move =
        engine::TransformTween::Move(car.transform(), point->transform().position(), DriveSpeed)
            .SetSpeedBased();
    car.SetTrackMove(move, false);
    return move;
}

void VehicleQueue::Depart(Vehicle& car) {
    car.EndTrackMove();
    if (!despawnPos || !spawnPos) {
        engine::Log::Error("Car track point missing");
        return;
    }
    engine::Transform* body = &car.transform();
    engine::Ref<engine::GameObject> start = spawnPos;
    departingVehicleTween =
        engine::TransformTween::Move(*body, despawnPos->transform().position(), DepartSeconds)
            .SetEase(engine::Ease::OutCubic)
            .OnComplete([body, start] {
                // Once out of sight at the far end, the car jumps back to the start, ready for its
                // next turn. The start point is captured by copy, so this step needs nothing from
                // the queue.
                if (start) {
                    body->SetPosition(start->transform().position());
                }
            });
    // The departure flag makes a later EndTrackMove complete this move, jump included, if the car
    // is needed again early.
    car.SetTrackMove(departingVehicleTween, true);
}

void VehicleQueue::SendToWaitingSpot(Vehicle& car, float delay) {
    // A car still departing is first put back at the start of the track, so it is repainted and
    // sent off from there.
    car.EndTrackMove();
    // The colour is read but not removed; it is taken off the list when this car leaves for the
    // platform. The list must not be empty here.
    car.ResetVehicle(vehiclesColors.front());
    waitingVehicleTween = DriveTo(car, waitingPos).SetDelay(delay);
}

void VehicleQueue::HandleAnimation() {
    Vehicle* current = At(currentVehicleIndex);
    Vehicle* next = At(GetNextIndex());
    if (!current || vehiclesColors.empty()) {
        return;
    }
    activeVehicleColor = vehiclesColors.front();
    vehiclesColors.pop_front();
    current->ResetVehicle(activeVehicleColor);
    engine::LifeWatch self = Watch();
    readyVehicleTween = DriveTo(*current, readyPos).OnComplete([this, self] {
        // The move can outlast the queue, so the watch is checked before any member is touched.
        if (!self.Alive()) {
            return;
        }
        readyVehicleTween = {};
        GameManager::Instance()->SetInput(true);
        OnVehicleArrival.Raise(activeVehicleColor);
    });
    // The first colour is already gone from the list, so what is left belongs to the cars behind.
    // A level with one colour sends no second car.
    if (!vehiclesColors.empty() && next) {
        SendToWaitingSpot(*next, NextCarDelay);
    }
}

void VehicleQueue::OnVehicleFullListener() {
    BoardFeedback::Play(SoundEffect::VehicleFull);
    Vehicle* full = GetActiveVehicle();
    if (!full) {
        return;
    }
    // No colours left means this was the last car. The index stays put, so it remains the active
    // vehicle while the win is pending.
    if (vehiclesColors.empty()) {
        Invoke(
            WinDelay, [this] { CheckForWin(); }, engine::TimeKind::Real);
        Depart(*full);
        return;
    }
    Depart(*full);
    // With three cars and three colours, the first full car takes the second colour off the list
    // for car 1, the index becomes 1, and car 2 is painted in the third and waits. When car 1 is
    // full, the list runs empty and nobody is sent to wait.
    activeVehicleColor = vehiclesColors.front();
    vehiclesColors.pop_front();
    engine::LifeWatch self = Watch();
    if (Vehicle* next = At(GetNextIndex())) {
        readyVehicleTween = DriveTo(*next, readyPos).OnComplete([this, self] {
            if (self.Alive()) {
                OnVehicleArrival.Raise(activeVehicleColor);
            }
        });
    }
    // Moves on only after the next car was looked up from the old index; the lookup below then
    // finds the car after it.
    currentVehicleIndex = GetNextIndex();
    if (!vehiclesColors.empty()) {
        if (Vehicle* waiting = At(GetNextIndex())) {
            SendToWaitingSpot(*waiting, 0.0f);
        }
    }
}

void VehicleQueue::CheckForWin() {
    // Asked again after the delay, since SetQueue may have supplied new colours meanwhile.
    if (vehiclesColors.empty()) {
        OnLevelWon.Raise();
    }
}
