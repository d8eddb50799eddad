/*
 * Declares the waiting line as a fixed order of slots with three counters beside it: slots in
 * play, slots taken and passengers in the current car. Set-up calls size the line before the first
 * frame, then passengers come in through HandlePerson and cars through OnVehicleArrivalListener.
 * The line owns its GridNode objects, so pointers it hands out are good only until SetSlots
 * rebuilds them.
 */
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TimerHandle.h"
#include "engine/math/Vector.h"
#include "game/board/ColorName.h"
#include "game/board/GridNode.h"
#include "game/presentation/ObjectTemplate.h"

class Person;
class VehicleQueue;

// The waiting slots between the board and the car platform: passengers sent off the board
// wait here for a car of their colour; when every slot is taken and nobody can board, the level
// is lost.
class WaitingLine : public engine::Behaviour {
public:
    static engine::Event<> OnLevelLost;

    // Scene set-up, before the first frame.
    void SetSlots(int count);
    // Refused with an error unless 1 <= maxRowCount <= maxSize.
    bool SetSizes(int maxSize, int maxRowCount);
    void SetSlotTemplate(ObjectTemplate slotTemplate) {
        singleSpacePrefab = std::move(slotTemplate);
    }
    void SetVehicleQueue(VehicleQueue* queue);

    void HandlePerson(Person& person, std::vector<GridNode*> waypoints);
    void OnPersonReachingQueue(Person& person);
    void OnVehicleArrivalListener(ColorName color);

    // Reserved slots count too, even while their passenger is still walking. Before Start both
    // counts are 0, which also reads as full.
    bool IsFull() const { return currentUsedNodeCount >= activeNodeCount; }
    bool VehicleHasSpace() const { return passengerCount < CarSeats; }
    void IncrementPassengerCount() { passengerCount += 1; }
    int GetAddedPersonCount() const { return passengerCount; }
    // Returns the first slot without a passenger, or null when all are taken; it reserves nothing.
    GridNode* GetOpenNode() const;
    ColorName GetActiveColor() const { return currentActiveColor; }
    engine::Vector3 GetMidWorldPosition() const;
    void AddMoreNodes(int count);
    void UpdateVisuals();

    int GetActiveNodeCount() const { return activeNodeCount; }
    int GetCurrentUsedNodeCount() const { return currentUsedNodeCount; }
    int GetMaxSize() const { return maxSize; }
    int GetMaxRowCount() const { return maxRowCount; }
    const std::vector<std::unique_ptr<GridNode>>& GetBufferNodes() const { return bufferNodes; }
    const std::vector<engine::Ref<engine::GameObject>>& GetNodeVisuals() const {
        return nodeVisualsList;
    }
    bool IsLossCheckPending() const { return loseDelayedCall.Active(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    static constexpr int CarSeats = 3;
    static constexpr float BoardingDelay = 0.08f;
    static constexpr float LossCheckDelay = 0.5f;

    void BoardVehicle(Person& person);
    void CheckForLoss();
    void StartLossCheck();
    // Slots per row, 10 / 2 = 5 by default. Integer division drops any remainder.
    int RowWidth() const { return maxSize / maxRowCount; }

    ColorName currentActiveColor = ColorName::Null;
    std::vector<std::unique_ptr<GridNode>> bufferNodes;
    int defaultSize = 0;
    int maxSize = 10;
    int maxRowCount = 2;
    int cellSize = 1;
    ObjectTemplate singleSpacePrefab;
    std::vector<engine::Ref<engine::GameObject>> nodeVisualsList;
    // Set in Start and raised by AddMoreNodes; SetSlots does not touch it.
    int activeNodeCount = 0;
    int currentUsedNodeCount = 0;
    engine::Ref<VehicleQueue> vehicleQueue;
    // Passengers given a seat in the current car, counted before they reach it; back to 0 at each
    // arrival.
    int passengerCount = 0;
    // One x offset per seat, so its length has to match CarSeats.
    std::array<float, 3> vehicleBoardingOffset{-1.0f, 0.0f, 1.0f};
    engine::TimerHandle loseDelayedCall;
    engine::ScopedConnection arrivalConnection;
};
