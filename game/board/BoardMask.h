#pragma once

#include <array>
#include <bit>
#include <cstdint>

// A set of cells of the 16 × 16 board, 16 bits per row (bit c = column c), four rows to a word
// so that the solver's fills touch four words instead of sixteen.
class BoardMask {
public:
    static constexpr int Size = 16;

    BoardMask() = default;

    void Set(int row, int col) { words[Word(row)] |= Bit(row, col); }
    void Clear(int row, int col) { words[Word(row)] &= ~Bit(row, col); }
    bool Test(int row, int col) const { return (words[Word(row)] & Bit(row, col)) != 0; }
    bool Empty() const { return (words[0] | words[1] | words[2] | words[3]) == 0; }
    int Count() const {
        return std::popcount(words[0]) + std::popcount(words[1]) + std::popcount(words[2]) +
               std::popcount(words[3]);
    }
    std::uint16_t Row(int row) const {
        return static_cast<std::uint16_t>(words[Word(row)] >> Shift(row));
    }

    // The cells that share a side with a cell of this set.
    BoardMask Neighbours() const {
        BoardMask out;
        for (int w = 0; w < Words; ++w) {
            out.words[w] =
                Around(w > 0 ? words[w - 1] : 0, words[w], w + 1 < Words ? words[w + 1] : 0);
        }
        return out;
    }
    // At least n cells (n small).
    bool AtLeast(int n) const {
        int found = 0;
        for (std::uint64_t w : words) {
            for (; w != 0 && found < n; w &= w - 1) {
                ++found;
            }
        }
        return found >= n;
    }

    // Grows the seeds through side-sharing cells of passable until nothing more is reached.
    static BoardMask Fill(BoardMask seeds, const BoardMask& passable) {
        BoardMask reached = seeds & passable;
        const std::uint64_t* p = passable.words.data();
        std::uint64_t r0 = reached.words[0], r1 = reached.words[1], r2 = reached.words[2],
                      r3 = reached.words[3];
        // Four named words rather than an array, so that the loop stays in registers.
        while (true) {
            const std::uint64_t g0 = (r0 | Around(0, r0, r1)) & p[0];
            const std::uint64_t g1 = (r1 | Around(r0, r1, r2)) & p[1];
            const std::uint64_t g2 = (r2 | Around(r1, r2, r3)) & p[2];
            const std::uint64_t g3 = (r3 | Around(r2, r3, 0)) & p[3];
            if (((g0 ^ r0) | (g1 ^ r1) | (g2 ^ r2) | (g3 ^ r3)) == 0) {
                return BoardMask(r0, r1, r2, r3);
            }
            r0 = g0, r1 = g1, r2 = g2, r3 = g3;
        }
    }

    // Grows the passed cells through freeToPass cells that are tappable (on the floor, in the
    // exit row or beside a passed cell) until nothing more is passed; gives the tappable cells.
    static BoardMask Spread(BoardMask& passed, const BoardMask& freeToPass, const BoardMask& floor,
                            const BoardMask& exitRow) {
        const std::uint64_t* f = freeToPass.words.data();
        const std::uint64_t* fl = floor.words.data();
        const std::uint64_t* e = exitRow.words.data();
        std::uint64_t p0 = passed.words[0], p1 = passed.words[1], p2 = passed.words[2],
                      p3 = passed.words[3];
        while (true) {
            const std::uint64_t t0 = fl[0] & (e[0] | Around(0, p0, p1));
            const std::uint64_t t1 = fl[1] & (e[1] | Around(p0, p1, p2));
            const std::uint64_t t2 = fl[2] & (e[2] | Around(p1, p2, p3));
            const std::uint64_t t3 = fl[3] & (e[3] | Around(p2, p3, 0));
            const std::uint64_t g0 = p0 | (t0 & f[0]), g1 = p1 | (t1 & f[1]), g2 = p2 | (t2 & f[2]),
                                g3 = p3 | (t3 & f[3]);
            if (((g0 ^ p0) | (g1 ^ p1) | (g2 ^ p2) | (g3 ^ p3)) == 0) {
                passed = BoardMask(p0, p1, p2, p3);
                return BoardMask(t0, t1, t2, t3);
            }
            p0 = g0, p1 = g1, p2 = g2, p3 = g3;
        }
    }

    friend BoardMask operator&(BoardMask a, const BoardMask& b) {
        for (int w = 0; w < Words; ++w) {
            a.words[w] &= b.words[w];
        }
        return a;
    }
    friend BoardMask operator|(BoardMask a, const BoardMask& b) {
        for (int w = 0; w < Words; ++w) {
            a.words[w] |= b.words[w];
        }
        return a;
    }
    BoardMask operator~() const {
        BoardMask out;
        for (int w = 0; w < Words; ++w) {
            out.words[w] = ~words[w];
        }
        return out;
    }
    friend bool operator==(const BoardMask& a, const BoardMask& b) {
        return ((a.words[0] ^ b.words[0]) | (a.words[1] ^ b.words[1]) | (a.words[2] ^ b.words[2]) |
                (a.words[3] ^ b.words[3])) == 0;
    }

private:
    BoardMask(std::uint64_t w0, std::uint64_t w1, std::uint64_t w2, std::uint64_t w3)
        : words{w0, w1, w2, w3} {}

    // The neighbours within one word of four rows, given the words above and below it.
    static std::uint64_t Around(std::uint64_t above, std::uint64_t x, std::uint64_t below) {
        // Shifting a word by one column moves a row's edge bit into the next row: masked off.
        constexpr std::uint64_t NotFirstColumn = ~0x0001000100010001ull;
        constexpr std::uint64_t NotLastColumn = ~0x8000800080008000ull;
        return ((x << 1) & NotFirstColumn) | ((x >> 1) & NotLastColumn) | (x << RowBits) |
               (x >> RowBits) | (above >> (64 - RowBits)) | (below << (64 - RowBits));
    }

    static constexpr int RowBits = 16;
    static constexpr int Words = 4;
    static constexpr int Word(int row) { return row / 4; }
    static constexpr int Shift(int row) { return (row % 4) * RowBits; }
    static std::uint64_t Bit(int row, int col) { return std::uint64_t{1} << (Shift(row) + col); }

    std::array<std::uint64_t, Words> words{};
};
