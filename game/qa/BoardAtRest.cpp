#include "game/qa/BoardAtRest.h"

#include "engine/core/Find.h"
#include "game/board/Person.h"
#include "game/board/Vehicle.h"
#include "game/board/VehicleQueue.h"
#include "game/board/WaitingLine.h"
#include "game/flow/AppConstants.h"
#include "game/flow/GameManager.h"

bool BoardAtRest::Now() {
    GameManager* game = GameManager::Existing();
    if (!game) {
        return false;
    }
    WaitingLine* line = game->GetWaitingLine();
    VehicleQueue* cars = engine::FindObjectOfType<VehicleQueue>();
    Vehicle* car = cars ? cars->GetActiveVehicle() : nullptr;
    if (!line || !car || !cars->IsReady() || line->IsLossCheckPending()) {
        return false;
    }
    for (const Person* person : engine::FindObjectsOfType<Person>()) {
        if (person->IsWalkingToWaitingLine() || person->IsBoarding() || person->IsSpawning()) {
            return false;
        }
    }
    const int seats = car->GetPassengerCount();
    if (cars->QueueCount() == 0 && seats == AppConstants::passengerCount) {
        return true;
    }
    // Until the next car arrives the line keeps counting the full car's seats as taken.
    if (seats >= AppConstants::passengerCount || seats != line->GetAddedPersonCount()) {
        return false;
    }
    // The gate opens when the first car has arrived; a lost level may have closed it again.
    return game->GetInputStatus() || line->IsFull();
}
