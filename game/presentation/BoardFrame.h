#pragma once

#include "engine/math/Vector.h"

// Where the game camera stands and aims, relative to the board's centre line (the point the
// scenery is centred on): the follow offset and the aim's tracked offset.
struct BoardFrame {
    engine::Vector3 followOffset{0.0f};
    engine::Vector3 trackedOffset{0.0f};
};
