#pragma once

#include <optional>

#include "engine/math/Vector.h"

class GridNode;
class Person;

namespace engine {
class Camera;
}

// Where on the screen a board cell is tapped as a player taps it: on the upper body of the figure
// standing there (chest, then head), or on the floor of an empty cell. When something nearer the
// camera hides that spot, other points of the figure or higher up the cell's centre line are
// tried, so that the tap resolves to the cell through the same ray the touch input casts.
class CellTapPoint {
public:
    // Nothing without a game camera; the first point tried when none resolves to the cell.
    static std::optional<engine::Vector2> Find(int row, int col);

    // World points on a figure's vertical axis, from its hit box: the chest and the centre of
    // the head (its topmost painted part). Zero for a figure without parts.
    static engine::Vector3 ChestPoint(const Person& person);
    static engine::Vector3 HeadPoint(const Person& person);

    // The played level's cell; null without a level or outside its board.
    static const GridNode* Cell(int row, int col);
    // The camera taps go through: the touch input's game camera, else the scene's main camera.
    static engine::Camera* TapCamera();
};
