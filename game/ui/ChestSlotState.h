/*
 * Turns a chest's own state into the face its slot shows, and a face into readable text.
 */
#pragma once

#include <cstdint>
#include <string>

#include "game/meta/ChestState.h"

// The face a chest slot shows.
enum class ChestSlotState : std::int32_t {
    Empty = 0,
    InProgress = 1,
    Unlocked = 2,
};

// Locked, like a number outside the enum, gives Empty, so a chest that is not yet being unlocked
// has no face of its own.
inline ChestSlotState SlotStateFor(ChestState state) {
    switch (state) {
        case ChestState::Unlocking:
            return ChestSlotState::InProgress;
        case ChestState::Unlocked:
            return ChestSlotState::Unlocked;
        case ChestState::Locked:
            break;
    }
    return ChestSlotState::Empty;
}

inline std::string ChestSlotStateName(ChestSlotState state) {
    switch (state) {
        case ChestSlotState::Empty:
            return "Empty";
        case ChestSlotState::InProgress:
            return "InProgress";
        case ChestSlotState::Unlocked:
            return "Unlocked";
    }
    // A value outside the enum comes back as its number, so 7 gives "7".
    return std::to_string(static_cast<std::int32_t>(state));
}
