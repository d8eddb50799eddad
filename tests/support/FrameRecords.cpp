/*
 * Appends what happens to one list, in order of arrival, and answers questions by scanning that
 * list for a name. The puzzle's events feed it through subscriptions held in connections; their
 * callbacks capture this, so the object must stay at its address while they live.
 */
#include "tests/support/FrameRecords.h"

#include <utility>

#include "engine/core/Time.h"
#include "game/board/Vehicle.h"
#include "game/board/VehicleQueue.h"
#include "game/board/WaitingLine.h"

void FrameRecords::Note(std::string name, int value) {
    records.push_back({std::move(name), engine::Time::frameCount(), value});
}

// A second call would subscribe again and record each event twice.
void FrameRecords::ListenToThePuzzle() {
    connections.emplace_back(VehicleQueue::OnVehicleArrival.Subscribe(
        [this](ColorName color) { Note("arrival", static_cast<int>(color)); }));
    connections.emplace_back(Vehicle::OnVehicleFull.Subscribe([this] { Note("full"); }));
    connections.emplace_back(VehicleQueue::OnLevelWon.Subscribe([this] { Note("won"); }));
    connections.emplace_back(WaitingLine::OnLevelLost.Subscribe([this] { Note("lost"); }));
}

int FrameRecords::Count(const std::string& name) const {
    int count = 0;
    for (const Record& record : records) {
        count += record.name == name ? 1 : 0;
    }
    return count;
}

// n counts down on matching records only: with "full" at frames 5 and 9, n = 1 passes over the
// first and gives 9.
std::int64_t FrameRecords::FrameOf(const std::string& name, int n) const {
    for (const Record& record : records) {
        if (record.name == name && n-- == 0) {
            return record.frame;
        }
    }
    return -1;
}

std::vector<int> FrameRecords::Values(const std::string& name) const {
    std::vector<int> values;
    for (const Record& record : records) {
        if (record.name == name) {
            values.push_back(record.value);
        }
    }
    return values;
}
