#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "game/board/LevelConfig.h"
#include "game/board/LevelSolution.h"
#include "game/board/SolverBoard.h"
#include "game/board/SolverOptions.h"

// Plays a level out without powerups and without timing: whether it can be won, a shortest win,
// how many first taps still allow a win, and how often random legal play wins.
class LevelSolver {
public:
    explicit LevelSolver(const LevelConfig& config, SolverOptions options = {});

    LevelSolution Solve();
    // Whether a settled moment of this level (say, after a powerup) can still be won.
    bool CanWinFrom(const SolverState& state);
    // The level's rules; none when the record could not be played out (see Solve's error).
    const SolverBoard* Board() const { return board ? &*board : nullptr; }

private:
    struct Key {
        std::uint64_t a = 0;
        std::uint64_t b = 0;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const noexcept {
            return static_cast<std::size_t>(key.a ^ (key.b * 0x9E3779B97F4A7C15ull));
        }
    };
    struct Entry {
        // Fewest taps still needed to win, or Unwinnable.
        std::int16_t taps;
        std::int16_t bestCell;
    };
    static constexpr std::int16_t Unwinnable = 0x7fff;

    // The boarding pass sends a free passenger of the platform car's colour whenever there is
    // one and tries nothing else there. Most levels are won that way at once, and a win it finds
    // is a real one; only what it cannot win is left to the exhaustive pass, which does so only
    // where it cannot lose a win (see OrderedMoves).
    enum Pass { Boarding = 0, Exhaustive = 1 };

    Key KeyOf(const SolverState& state) const;
    // Fewest taps from the state to a win; Unwinnable when there is none or the limit was hit.
    std::int16_t Decide(const SolverState& state);
    std::int16_t Search(const SolverState& state, Pass pass);
    std::vector<IntTuple> OrderedMoves(const SolverState& state, Pass pass) const;
    std::size_t StatesSettled() const;
    std::vector<IntTuple> ShortestWinFrom(SolverState state) const;
    double PlayoutWinShare(bool careful) const;

    SolverOptions options;
    LevelSolution solution;
    std::optional<SolverBoard> board;
    std::array<std::unordered_map<Key, Entry, KeyHash>, 2> memo;
    bool limitReached = false;
};
