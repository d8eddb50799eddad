#pragma once

#include <cstdint>

// The editor dresses every figure by its cell rather than by the game's random draw, so a
// figure keeps its hat through every edit and rebuild of the scene; as in the game, about one
// figure in ten wears one.
class CellHeadwear {
public:
    // The hat of the figure on the cell (0 … count − 1), or −1 for none.
    static int For(std::int32_t row, std::int32_t col, int count);
};
