#pragma once

#include <string_view>

// Only Locked and Unlocked are ever set; a node asked to show Completed keeps its look.
enum class LevelNodeState { Locked = 0, Unlocked = 1, Completed = 2 };

constexpr std::string_view LevelNodeStateName(LevelNodeState state) {
    switch (state) {
        case LevelNodeState::Locked:
            return "Locked";
        case LevelNodeState::Unlocked:
            return "Unlocked";
        case LevelNodeState::Completed:
            return "Completed";
    }
    return "Locked";
}
