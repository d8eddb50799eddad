/*
 * Plays a level many times with random taps and returns the fraction won. Each play-out starts
 * from the board's opening state, gathers the cells that may be tapped, and taps one of them until
 * the state is won, lost or stuck.
 */
#include "game/board/LevelPlayouts.h"

#include <array>
#include <bit>
#include <random>

double LevelPlayouts::WinShare(const SolverBoard& board, std::int32_t playouts, std::uint32_t seed,
                               bool careful) {
    if (playouts <= 0) {
        return 0.0;
    }
    // One generator serves all play-outs, so they differ from each other yet repeat for the same
    // seed.
    std::mt19937 random(seed);
    int wins = 0;
    std::array<IntTuple, BoardMask::Size * BoardMask::Size> choices;
    for (std::int32_t i = 0; i < playouts; ++i) {
        SolverState state = board.Start();
        while (!state.won && !state.lost) {
            const BoardMask movable = board.MovableMask(state);
            const ColorName wanted = board.ActiveCarColor(state);
            std::size_t count = 0;
            for (int r = 0; r < BoardMask::Size; ++r) {
                // Clearing the lowest set bit each round visits the columns in rising order: 10100
                // gives 2, then 4.
                for (std::uint16_t bits = movable.Row(r); bits != 0; bits &= bits - 1) {
                    IntTuple cell{r, std::countr_zero(bits)};
                    if (!careful || board.ColorAt(state, cell) == wanted) {
                        choices[count++] = cell;
                    }
                }
            }
            // No free passenger matches the car, so the careful player picks among all of them.
            if (count == 0 && careful) {
                for (int r = 0; r < BoardMask::Size; ++r) {
                    for (std::uint16_t bits = movable.Row(r); bits != 0; bits &= bits - 1) {
                        choices[count++] = {r, std::countr_zero(bits)};
                    }
                }
            }
            // Stuck counts as not won, and leaving here avoids a modulo by zero.
            if (count == 0) {
                break;
            }
            state = board.Tap(state, choices[random() % count]);
        }
        wins += state.won ? 1 : 0;
    }
    return static_cast<double>(wins) / playouts;
}
