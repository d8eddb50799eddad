#pragma once

#include <optional>
#include <string>

#include "engine/math/Vector.h"

// Where on the screen a player taps a level node: its number (the middle, then the upper part),
// else the middle of its tap area, whichever the camera's ray resolves to that node with no
// interface on top. Nothing, with the reason, when the map has no such node shown, or it is off the
// screen, behind something or under the interface.
class LevelMapTapPoint {
public:
    static std::optional<engine::Vector2> Find(int levelNumber, std::string& why);
};
