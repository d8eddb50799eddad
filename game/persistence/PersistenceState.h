#pragma once

#include <cstdint>

// What the start of persistence achieved.
enum class PersistenceState : std::int32_t {
    // The store is open and seeded; progress is kept.
    Ready = 0,
    // The game can run, but nothing written now will be kept (no usable store file).
    Unsaved = 1,
    // The settings or the encryption are unusable: the game must not start.
    Failed = 2,
};
