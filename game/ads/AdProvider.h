#pragma once

#include <cstdint>

// Admob is the network the game talks to directly, Max the mediation platform.
enum class AdProvider : std::int32_t { Admob = 0, Max = 1 };
