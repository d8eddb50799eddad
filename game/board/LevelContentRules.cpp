/*
 * Checks a level record against three independent content rules and gathers the results as
 * messages. Passengers and seats are balanced per colour, used colours are looked up in the colour
 * table, and the tutorial marks are tested against the first car. The first two rules tally into
 * arrays indexed by colour value, so the colours in the record must be below ColorNameCount. An
 * empty result means that no rule had anything to report.
 */
#include "game/board/LevelContentRules.h"

#include <array>

#include "game/board/SolverBoard.h"
#include "game/flow/AppConstants.h"

namespace {

std::string Name(ColorName color) {
    return std::string(NameOf(color));
}

// Passengers waiting in spawners count like those on the board. With three seats per car, two cars
// of one colour offer 6 seats, so 5 or 7 passengers of that colour both give a message.
void CheckBalance(const LevelConfig& config, std::vector<std::string>& messages) {
    std::array<int, ColorNameCount> passengers{};
    std::array<int, ColorNameCount> seats{};
    for (const PersonElement& person : config.personList) {
        ++passengers[static_cast<std::size_t>(person.personColorName)];
    }
    for (const SpawnerNode& spawner : config.spawnerNodesList) {
        for (ColorName color : spawner.personList) {
            ++passengers[static_cast<std::size_t>(color)];
        }
    }
    for (ColorName color : config.vehicleColorSequence) {
        seats[static_cast<std::size_t>(color)] += AppConstants::passengerCount;
    }
    // The loop starts at 1, so the colour with value 0 is not compared.
    for (std::size_t c = 1; c < passengers.size(); ++c) {
        if (passengers[c] != seats[c]) {
            messages.push_back("vehicleColorSequence: " + Name(static_cast<ColorName>(c)) +
                               " has " + std::to_string(passengers[c]) + " passengers for " +
                               std::to_string(seats[c]) + " seats");
        }
    }
}

void CheckColorTable(const LevelConfig& config, const ColorsConfig& colors,
                     std::vector<std::string>& messages) {
    std::array<bool, ColorNameCount> used{};
    for (const PersonElement& person : config.personList) {
        used[static_cast<std::size_t>(person.personColorName)] = true;
    }
    for (const SpawnerNode& spawner : config.spawnerNodesList) {
        for (ColorName color : spawner.personList) {
            used[static_cast<std::size_t>(color)] = true;
        }
    }
    for (ColorName color : config.vehicleColorSequence) {
        used[static_cast<std::size_t>(color)] = true;
    }
    for (std::size_t c = 1; c < used.size(); ++c) {
        // The flags make each missing colour appear in one message, however many passengers or
        // cars use it.
        if (used[c] && !colors.Contains(static_cast<ColorName>(c))) {
            messages.push_back("colors: " + Name(static_cast<ColorName>(c)) +
                               " has no entry in the colour table");
        }
    }
}

// Works in stages: other levels may have no marks, level 1 must mark the right set, and only a
// correct set is then tried on a solver board.
void CheckTutorial(const LevelConfig& config, int levelNumber, std::vector<std::string>& messages) {
    std::vector<const PersonElement*> marked;
    for (const PersonElement& person : config.personList) {
        if (person.isTutorialRequirement) {
            marked.push_back(&person);
        }
    }
    if (levelNumber != 1) {
        if (!marked.empty()) {
            messages.push_back("personList: only level 1 runs the tutorial, yet " +
                               std::to_string(marked.size()) +
                               " passengers are marked isTutorialRequirement");
        }
        return;
    }
    // Without a car there is no first colour to compare with, and front() needs a non-empty list.
    if (config.vehicleColorSequence.empty()) {
        return;
    }
    ColorName first = config.vehicleColorSequence.front();
    // This counts the first colour everywhere, spawners included. Three correctly marked
    // passengers still fail if a fourth of that colour waits in a spawner.
    int ofFirstColor = 0;
    for (const PersonElement& person : config.personList) {
        ofFirstColor += person.personColorName == first ? 1 : 0;
    }
    for (const SpawnerNode& spawner : config.spawnerNodesList) {
        for (ColorName color : spawner.personList) {
            ofFirstColor += color == first ? 1 : 0;
        }
    }
    bool allFirstColor = true;
    for (const PersonElement* person : marked) {
        allFirstColor = allFirstColor && person->personColorName == first;
    }
    if (marked.size() != static_cast<std::size_t>(AppConstants::passengerCount) || !allFirstColor ||
        ofFirstColor != AppConstants::passengerCount) {
        messages.push_back("personList: the tutorial needs exactly the three " + Name(first) +
                           " passengers of the first car marked isTutorialRequirement");
        return;
    }
    std::string error;
    auto board = SolverBoard::Build(config, AppConstants::DefaultWaitingSlots, error);
    // If no solver board can be built, the freedom test is skipped and the build error is not
    // added to the messages.
    if (!board) {
        return;
    }
    // The mask describes the starting position, so a passenger who becomes free only after another
    // has left is reported.
    BoardMask movable = board->MovableMask(board->Start());
    for (const PersonElement* person : marked) {
        if (!movable.Test(person->row, person->column)) {
            messages.push_back("personList: the tutorial passenger at (" +
                               std::to_string(person->row) + ", " + std::to_string(person->column) +
                               ") must be free to leave at the start");
        }
    }
}

}  // namespace

std::vector<std::string> LevelContentRules::Check(const LevelConfig& config, int levelNumber,
                                                  const ColorsConfig& colors) {
    std::vector<std::string> messages;
    CheckBalance(config, messages);
    CheckColorTable(config, colors, messages);
    CheckTutorial(config, levelNumber, messages);
    return messages;
}
