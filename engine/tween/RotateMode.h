#pragma once

namespace engine {

// How a rotation tween reaches its Euler target.
enum class RotateMode {
    Fast,  // the shortest way, never more than half a turn
    Full,  // angle by angle, so (0, 720, 0) spins twice
};

}  // namespace engine
