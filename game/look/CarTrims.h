#pragma once

#include <array>

#include "engine/math/Color.h"
#include "game/flow/SkinType.h"

// The colour of each skin's trim, in SkinType order: the matchbox's side label, the goat's horns,
// the pirate boat's hook and porthole rims, the frog's cheeks.
using CarTrims = std::array<engine::Color, SkinTypeCount>;
