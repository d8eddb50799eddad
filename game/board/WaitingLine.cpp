/*
 * Gives passengers sent off the board a waiting slot, boards those whose colour matches the
 * current car, and raises OnLevelLost when the line stays full with nobody able to board.
 * HandlePerson reserves a slot and starts the walk; the end of that walk and the arrival of a car
 * both lead to OnPersonReachingQueue, which boards the passenger or tests for a loss. The slot and
 * passenger counters tie these steps together. SetSlots has to run before Start, which takes the
 * active slot count from the nodes made there.
 */
#include "game/board/WaitingLine.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/board/Person.h"
#include "game/board/VehicleQueue.h"
#include "game/flow/AppConstants.h"
#include "game/flow/GameManager.h"

engine::Event<> WaitingLine::OnLevelLost;

void WaitingLine::SetSlots(int count) {
    bufferNodes.clear();
    defaultSize = std::max(count, 0);
    for (int i = 0; i < defaultSize; ++i) {
        bufferNodes.push_back(
            std::make_unique<GridNode>(NodeType::Open, engine::Vectors::Zero, 0, 0, nullptr));
    }
}

bool WaitingLine::SetSizes(int newMaxSize, int newMaxRowCount) {
    // Keeps RowWidth at 1 or more, since UpdateVisuals and GetMidWorldPosition divide by it. A
    // refused call leaves the old sizes in place.
    if (newMaxRowCount < 1 || newMaxSize < newMaxRowCount) {
        engine::Log::Error("Waiting line sizes refused: maxSize " + std::to_string(newMaxSize) +
                           ", maxRowCount " + std::to_string(newMaxRowCount) +
                           " (need 1 <= maxRowCount <= maxSize)");
        return false;
    }
    maxSize = newMaxSize;
    maxRowCount = newMaxRowCount;
    return true;
}

void WaitingLine::SetVehicleQueue(VehicleQueue* queue) {
    vehicleQueue = queue;
}

void WaitingLine::OnEnable() {
    arrivalConnection = VehicleQueue::OnVehicleArrival.Subscribe(
        Watch(), [this](ColorName color) { OnVehicleArrivalListener(color); });
}

void WaitingLine::OnDisable() {
    arrivalConnection.Disconnect();
}

void WaitingLine::Start() {
    cellSize = 1;
    currentUsedNodeCount = 0;
    activeNodeCount = static_cast<int>(bufferNodes.size());
    UpdateVisuals();
    GameManager::Instance()->SetWaitingLineUp(this);
}

GridNode* WaitingLine::GetOpenNode() const {
    for (const auto& slot : bufferNodes) {
        if (!slot->GetPerson()) {
            return slot.get();
        }
    }
    return nullptr;
}

void WaitingLine::HandlePerson(Person& person, std::vector<GridNode*> waypoints) {
    if (GridNode* slot = GetOpenNode()) {
        // The slot counts as used from the start of the walk, so a second passenger cannot be
        // given the same one.
        currentUsedNodeCount += 1;
        slot->SetPerson(&person);
        waypoints.push_back(slot);
    }
    // Subscribed before the walk starts, so its end cannot be missed.
    person.OnReachedEnd.Subscribe(Watch(), [this](Person* arrived) {
        if (arrived) {
            OnPersonReachingQueue(*arrived);
        }
    });
    person.MoveToTheWaitingLine(waypoints);
}

void WaitingLine::OnPersonReachingQueue(Person& person) {
    if (person.GetColorName() == currentActiveColor) {
        BoardVehicle(person);
    } else {
        CheckForLoss();
    }
}

void WaitingLine::BoardVehicle(Person& person) {
    // A car takes three; a fourth matching passenger keeps its slot and waits for the next car of
    // its colour.
    if (passengerCount > CarSeats - 1) {
        engine::Log::Info("Passenger count is: " + std::to_string(passengerCount));
        return;
    }
    bool inLine = false;
    for (const auto& slot : bufferNodes) {
        if (slot->GetPerson() == &person) {
            currentUsedNodeCount -= 1;
            // The slot is free at once, although the figure itself only leaves after
            // BoardingDelay.
            slot->ReleasePerson(false);
            passengerCount += 1;
            inLine = true;
        }
    }
    // A figure that already boarded from its walk arrives here again when the walk ends.
    if (!inLine) {
        return;
    }
    engine::Vector3 seat =
        vehicleQueue ? vehicleQueue->GetVehiclePosition() : engine::Vectors::Zero;
    // The count already includes this passenger, hence the minus one: the first sits at x offset
    // -1, the second at 0 and the third at 1.
    seat.x += vehicleBoardingOffset[static_cast<std::size_t>(passengerCount - 1)];
    // The delayed steps hold Refs and test them again, because the figure or the queue may be gone
    // by the time they run.
    engine::Ref<Person> boarding = &person;
    engine::Ref<VehicleQueue> queue = vehicleQueue;
    Invoke(
        BoardingDelay,
        [boarding, queue, seat] {
            Person* figure = boarding.get();
            if (!figure) {
                return;
            }
            figure->MoveToTheVehicle(
                seat, AppConstants::PersonQueueToVehicleTweenDuration, [boarding, queue] {
                    if (Person* seated = boarding.get()) {
                        seated->VanishIntoVehicle([boarding, queue] {
                            if (queue && boarding) {
                                queue->AddPassenger(boarding->GetActiveHeadwear());
                            }
                        });
                    }
                });
        },
        engine::TimeKind::Real);
}

void WaitingLine::CheckForLoss() {
    if (currentUsedNodeCount < activeNodeCount) {
        return;
    }
    // A full car is no loss: the next arrival brings a new colour and OnVehicleArrivalListener
    // repeats the test.
    if (passengerCount == CarSeats) {
        return;
    }
    for (const auto& slot : bufferNodes) {
        Person* waiting = slot->GetPerson();
        if (waiting && waiting->GetColorName() == currentActiveColor) {
            return;
        }
    }
    StartLossCheck();
}

void WaitingLine::StartLossCheck() {
    // Cancelling the earlier call leaves one check pending at most, and the delay counts from the
    // latest request.
    loseDelayedCall.Cancel();
    loseDelayedCall = Invoke(
        LossCheckDelay,
        [this] {
            // Tested again because boarding or AddMoreNodes may have made room during the delay: 8
            // used of 8 is a loss, 8 used of 10 is not.
            if (currentUsedNodeCount >= activeNodeCount) {
                OnLevelLost.Raise();
            }
            loseDelayedCall.Cancel();
            loseDelayedCall = {};
        },
        engine::TimeKind::Real);
}

void WaitingLine::OnVehicleArrivalListener(ColorName color) {
    currentActiveColor = color;
    // Has to be reset before the loop, or BoardVehicle would still see the last car's full count
    // and refuse everyone.
    passengerCount = 0;
    bool anyMatch = false;
    for (std::size_t i = 0; i < bufferNodes.size(); ++i) {
        Person* waiting = bufferNodes[i]->GetPerson();
        if (waiting && waiting->GetColorName() == color) {
            anyMatch = true;
            OnPersonReachingQueue(*waiting);
        }
    }
    if (!anyMatch && IsFull()) {
        StartLossCheck();
    }
}

engine::Vector3 WaitingLine::GetMidWorldPosition() const {
    int rowWidth = RowWidth();
    int count = static_cast<int>(bufferNodes.size());
    // Rounds up: 8 slots in rows of 5 give (8 + 4) / 5 = 2 rows, so the middle lies 0.5 further
    // along z.
    int rows = (count + rowWidth - 1) / rowWidth;
    engine::Vector3 position = transform().position();
    position.z += static_cast<float>(rows - 1) * 0.5f;
    return position;
}

void WaitingLine::AddMoreNodes(int count) {
    // Growth stops at maxSize: with 8 slots of 10, a request for 3 adds 2.
    int room = maxSize - static_cast<int>(bufferNodes.size());
    int added = std::max(0, std::min(count, room));
    for (int i = 0; i < added; ++i) {
        bufferNodes.push_back(
            std::make_unique<GridNode>(NodeType::Open, engine::Vectors::Zero, 0, 0, nullptr));
    }
    activeNodeCount += added;
    UpdateVisuals();
}

void WaitingLine::UpdateVisuals() {
    for (auto& visual : nodeVisualsList) {
        if (visual) {
            engine::GameObject::Destroy(*visual);
        }
    }
    nodeVisualsList.clear();
    int rowWidth = RowWidth();
    int count = static_cast<int>(bufferNodes.size());
    for (int k = 0; k < count; ++k) {
        int row = k / rowWidth;
        int place = k % rowWidth;
        bool fullRow = (row + 1) * rowWidth <= count;
        // A short last row is centred on its own length. With 8 slots in rows of 5, slot 6 has row
        // 1, place 1 and inRow 3, so x is 0.5 - 1.5 + 1 = 0.
        int inRow = fullRow ? rowWidth : count % rowWidth;
        engine::Vector3 local{
            0.5f - static_cast<float>(inRow) * 0.5f + static_cast<float>(place * cellSize), 0.0f,
            static_cast<float>(row)};
        engine::Vector3 world = transform().TransformPoint(local);
        if (singleSpacePrefab.IsSet()) {
            engine::GameObject& visual =
                singleSpacePrefab.Instantiate(world, transform().rotation(), &transform());
            nodeVisualsList.emplace_back(&visual);
            world = visual.transform().position();
        }
        GridNode& slot = *bufferNodes[static_cast<std::size_t>(k)];
        slot.SetWorldPosition(world);
        // Passengers already waiting move along, since adding slots can shift the centring of
        // their row.
        if (Person* waiting = slot.GetPerson()) {
            waiting->MoveToNodePosition(world);
        }
    }
}
