#pragma once

#include <cstddef>
#include <cstdint>

#include "game/flow/AppConstants.h"

// How a level is played out by the solver.
struct SolverOptions {
    std::int32_t waitingSlots = AppConstants::DefaultWaitingSlots;
    // Random play-outs behind the difficulty figure, and the seed that makes them repeatable.
    std::int32_t playouts = 1000;
    std::uint32_t seed = 1;
    // The search gives up (undecided) after settling this many distinct states.
    std::size_t stateLimit = 4'000'000;
};
