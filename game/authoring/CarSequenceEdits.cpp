/*
 * Edits the car colour sequence of a level record in place. Every edit checks its input before
 * touching the sequence, so an Unchanged result means the record is as it was. Refusals carry a
 * message for the user, while edits that would make no difference return Unchanged without one.
 */
#include "game/authoring/CarSequenceEdits.h"

#include <string>
#include <utility>

namespace {

// Rejects Null and also any value that has no name.
bool IsCarColor(ColorName color) {
    return color != ColorName::Null && !NameOf(color).empty();
}

// Positions count from 0 but the message counts from 1, so position 4 reads as car 5.
EditResult NoCarAt(std::size_t position) {
    return EditResult::Unchanged("There is no car " + std::to_string(position + 1));
}

}  // namespace

EditResult CarSequenceEdits::Insert(LevelConfig& config, std::size_t position, ColorName color) {
    if (!IsCarColor(color)) {
        return EditResult::Unchanged("A car needs one of the ten colours");
    }
    auto& cars = config.vehicleColorSequence;
    // A position past the end appends: 9 in a sequence of 4 becomes 4.
    if (position > cars.size()) {
        position = cars.size();
    }
    cars.insert(cars.begin() + static_cast<std::ptrdiff_t>(position), color);
    return EditResult::Changed();
}

EditResult CarSequenceEdits::Remove(LevelConfig& config, std::size_t position) {
    auto& cars = config.vehicleColorSequence;
    if (position >= cars.size()) {
        return NoCarAt(position);
    }
    cars.erase(cars.begin() + static_cast<std::ptrdiff_t>(position));
    return EditResult::Changed();
}

EditResult CarSequenceEdits::Recolor(LevelConfig& config, std::size_t position, ColorName color) {
    auto& cars = config.vehicleColorSequence;
    if (position >= cars.size()) {
        return NoCarAt(position);
    }
    if (!IsCarColor(color)) {
        return EditResult::Unchanged("A car needs one of the ten colours");
    }
    if (cars[position] == color) {
        return EditResult::Unchanged();
    }
    cars[position] = color;
    return EditResult::Changed();
}

EditResult CarSequenceEdits::Move(LevelConfig& config, std::size_t position, int step) {
    auto& cars = config.vehicleColorSequence;
    if (position >= cars.size()) {
        return NoCarAt(position);
    }
    if (step != -1 && step != 1) {
        return EditResult::Unchanged("A car moves one place at a time");
    }
    // Ruling out both ends here keeps the neighbour's index in range; position - 1 would otherwise
    // wrap round at 0.
    if ((step < 0 && position == 0) || (step > 0 && position + 1 >= cars.size())) {
        return EditResult::Unchanged(step < 0 ? "The car is already the first"
                                              : "The car is already the last");
    }
    const std::size_t other = step < 0 ? position - 1 : position + 1;
    // Swapping two cars of one colour would leave the sequence identical, so it does not count as
    // a change.
    if (cars[position] == cars[other]) {
        return EditResult::Unchanged();
    }
    std::swap(cars[position], cars[other]);
    return EditResult::Changed();
}
