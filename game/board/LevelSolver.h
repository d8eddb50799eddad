#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "game/board/LevelConfig.h"
#include "game/board/LevelSolution.h"
#include "game/board/SolverBoard.h"
#include "game/board/SolverMemo.h"
#include "game/board/SolverOptions.h"

// Plays a level out without powerups and without timing: whether it can be won, a shortest win,
// how many first taps still allow a win, and how often random legal play wins.
class LevelSolver {
public:
    explicit LevelSolver(const LevelConfig& config, SolverOptions options = {});

    LevelSolution Solve();
    // Whether a settled moment of this level (say, after a powerup) can still be won; the state
    // comes from the board's Start and Tap, which keep its key.
    bool CanWinFrom(const SolverState& state);
    // The level's rules; none when the record could not be played out (see Solve's error).
    const SolverBoard* Board() const { return board ? &*board : nullptr; }

private:
    static constexpr std::int16_t Unwinnable = 0x7fff;
    static constexpr std::int16_t Unknown = -1;
    // Cars past the platform car that CanFillTheNextCars looks at.
    static constexpr std::int32_t LookAhead = 3;
    // States the board's order searches alone before the other orders join in.
    static constexpr std::size_t SoloStates = 100'000;
    // The taps to try from a state, as cell indices (row × 16 + column), best first.
    struct Moves {
        std::array<std::uint8_t, BoardMask::Size * BoardMask::Size> cells;
        int count = 0;
    };

    // The boarding pass sends a free passenger of the platform car's colour whenever there is
    // one and tries nothing else there. Most levels are won that way at once, and a win it finds
    // is a real one; only what it cannot win is left to the exhaustive pass, which does so only
    // where it cannot lose a win (see OrderedMoves).
    enum Pass { Boarding = 0, Exhaustive = 1 };

    LevelSolver(const SolverBoard& board, SolverOptions options);
    // The board's order of cells, or a shuffle of it from the options' order seed.
    void ShuffleTieBreak();
    // Verdict, shortest win and winning first taps in this solver's order of taps.
    void SearchFromStart();
    // The same in the board's order and the shuffled ones at once, a thread each.
    void SearchInEveryOrder();

    // Whether the platform car and the next few can each be filled by then (see
    // SolverBoard::CanFillCarsThrough); a state where one cannot is never won.
    bool CanFillTheNextCars(const SolverState& state) const;
    // Fewest taps from the state to a win; Unwinnable when there is none or the limit was hit.
    std::int16_t Decide(const SolverState& state);
    std::int16_t Search(const SolverState& state, Pass pass);
    // What the memo already says of the key for the pass, or Unknown.
    std::int16_t Known(const SolverMemo::Key& key, Pass pass) const;
    // Searches a state the memo does not know.
    std::int16_t Expand(const SolverState& state, Pass pass);
    // Leaves out taps that cannot give a better answer than one it keeps:
    // - one that fills the line with a passenger who cannot board: lost at once;
    // - a passenger of another colour than the platform car's whose leaving opens nothing (see
    //   SolverBoard::MovableMask): a win that sends it first wins as well, as short, with it
    //   sent just after the tap that next fills the platform car. Until then no car comes, so
    //   it only waits; that tap only lets people board, so the line stays short enough; and
    //   nobody's way out depends on it;
    // - all but the first of several such passengers of the platform car's colour: the states
    //   they lead to differ only in which of them still stands, which changes nothing later.
    void OrderedMoves(const SolverState& state, Pass pass, Moves& moves) const;
    std::vector<IntTuple> ShortestWinFrom(SolverState state) const;

    SolverOptions options;
    // Per cell: its place among taps whose colours' cars come equally soon.
    std::array<std::uint8_t, BoardMask::Size * BoardMask::Size> tieBreak;
    LevelSolution solution;
    std::optional<SolverBoard> board;
    SolverMemo memo;
    bool limitReached = false;
    // While several orders search at once: the lowest order that has decided, and this one's;
    // an order above the lowest decided gives up.
    const std::atomic<int>* stopBelow = nullptr;
    int order = 0;
};
