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
    // Orders taps of equally soon colours by a shuffle of the cells from this seed; 0 keeps the
    // board's order, row by row.
    std::uint32_t orderSeed = 0;
    // This many shuffled orders (seeds 1, 2, ...) search beside the board's order, a thread
    // each and every one with its own limit; the lowest order that decides gives the answer.
    std::int32_t otherOrders = 0;
};
