#pragma once

#include <string_view>

#include "engine/math/Vector.h"
#include "game/scenes/GameContent.h"

// The "Level" scene: the puzzle's objects, the board floor that taps land on, touch input, the
// level map and the interface. Rebuilt from the same content at every load.
class LevelScene {
public:
    static constexpr std::string_view Name = "Level";
    // How far a drag moves the map, and the depth at which drag points meet the world.
    static constexpr float MapDragSpeed = 3.2f;
    static constexpr float MapCameraDepth = 21.0f;
    // The map lies on a lawn of its own, off to the side of the park around the board.
    static constexpr engine::Vector3 MapOrigin{400.0f, 0.0f, 0.0f};

    static void Register(const GameContent& content);
    static void Build(const GameContent& content);
};
