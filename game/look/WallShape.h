#pragma once

#include <array>
#include <cstdint>

// The wall blocks of the board, by how many sides face open floor. At angle 0 a block's open
// sides are: two — up (+z) and right (+x); three — up, left and right; four — all. The corner
// between two open sides is rounded; the rotation the level gives a block turns these sides to
// where its floor really is.
enum class WallShape : std::int32_t {
    Closed = 0,
    SideOpen2 = 1,
    SideOpen3 = 2,
    SideOpen4 = 3,
};

inline constexpr std::size_t WallShapeCount = 4;

// Which corners are rounded at angle 0, in the order (+x, +z), (-x, +z), (-x, -z), (+x, -z).
inline constexpr std::array<bool, 4> RoundedCorners(WallShape shape) {
    switch (shape) {
        case WallShape::Closed:
            return {false, false, false, false};
        case WallShape::SideOpen2:
            return {true, false, false, false};
        case WallShape::SideOpen3:
            return {true, true, false, false};
        case WallShape::SideOpen4:
            return {true, true, true, true};
    }
    return {false, false, false, false};
}
