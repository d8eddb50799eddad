#pragma once

#include <optional>

#include "engine/math/Vector.h"

// Where on the screen a board cell can be tapped: the floor at the cell's centre, or, when a
// figure nearer the camera hides that spot, a point higher up the cell's centre line, so that the
// tap resolves to the cell through the same ray the touch input casts.
class CellTapPoint {
public:
    // Nothing without a game camera; the floor's centre when no point resolves to the cell.
    static std::optional<engine::Vector2> Find(int row, int col);
};
