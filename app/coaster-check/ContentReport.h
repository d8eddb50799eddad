#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "LevelReport.h"

// Everything coaster-check found in the content.
struct ContentReport {
    // Every fault, each naming the file and, for levels, the level number and the field.
    std::vector<std::string> errors;
    std::vector<LevelReport> levels;
    std::string levelsFile;
    std::int32_t waitingSlots = 0;
    // Where waitingSlots came from, for the messages: the scene file's field or the default.
    std::string waitingSlotsFrom;
    double searchSeconds = 0.0;
    std::size_t states = 0;

    bool Ok() const { return errors.empty(); }
};
