#pragma once

#include <array>
#include <bit>
#include <cstdint>

// A set of cells of the 16 × 16 board, one 16-bit word per row (bit c = column c).
class BoardMask {
public:
    static constexpr int Size = 16;

    void Set(int row, int col) { rows[row] |= Bit(col); }
    void Clear(int row, int col) { rows[row] &= static_cast<std::uint16_t>(~Bit(col)); }
    bool Test(int row, int col) const { return (rows[row] & Bit(col)) != 0; }
    bool Empty() const {
        for (std::uint16_t r : rows) {
            if (r) {
                return false;
            }
        }
        return true;
    }
    int Count() const {
        int count = 0;
        for (std::uint16_t r : rows) {
            count += std::popcount(r);
        }
        return count;
    }
    std::uint16_t Row(int row) const { return rows[row]; }

    // The cells that share a side with a cell of this set.
    BoardMask Neighbours() const {
        BoardMask out;
        for (int r = 0; r < Size; ++r) {
            std::uint16_t around = static_cast<std::uint16_t>((rows[r] << 1) | (rows[r] >> 1));
            if (r > 0) {
                around |= rows[r - 1];
            }
            if (r + 1 < Size) {
                around |= rows[r + 1];
            }
            out.rows[r] = around;
        }
        return out;
    }

    // Grows the seeds through side-sharing cells of passable until nothing more is reached.
    static BoardMask Fill(BoardMask seeds, const BoardMask& passable) {
        BoardMask reached = seeds & passable;
        while (true) {
            BoardMask grown = (reached | reached.Neighbours()) & passable;
            if (grown == reached) {
                return reached;
            }
            reached = grown;
        }
    }

    friend BoardMask operator&(BoardMask a, const BoardMask& b) {
        for (int r = 0; r < Size; ++r) {
            a.rows[r] &= b.rows[r];
        }
        return a;
    }
    friend BoardMask operator|(BoardMask a, const BoardMask& b) {
        for (int r = 0; r < Size; ++r) {
            a.rows[r] |= b.rows[r];
        }
        return a;
    }
    BoardMask operator~() const {
        BoardMask out;
        for (int r = 0; r < Size; ++r) {
            out.rows[r] = static_cast<std::uint16_t>(~rows[r]);
        }
        return out;
    }
    friend bool operator==(const BoardMask&, const BoardMask&) = default;

private:
    static std::uint16_t Bit(int col) { return static_cast<std::uint16_t>(1u << col); }

    std::array<std::uint16_t, Size> rows{};
};
