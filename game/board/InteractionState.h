#pragma once

#include <cstdint>
#include <string_view>

// What a tap on the board means at the moment.
enum class InteractionState : std::int32_t {
    Gameplay = 0,
    Powerup = 1,
    Tutorial = 2,
};

inline constexpr std::string_view NameOf(InteractionState state) {
    switch (state) {
        case InteractionState::Gameplay:
            return "Gameplay";
        case InteractionState::Powerup:
            return "Powerup";
        case InteractionState::Tutorial:
            return "Tutorial";
    }
    return {};
}
