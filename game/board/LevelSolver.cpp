#include "game/board/LevelSolver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <limits>
#include <random>

namespace {

std::uint64_t Mix(std::uint64_t value) {
    value ^= value >> 30;
    value *= 0xBF58476D1CE4E5B9ull;
    value ^= value >> 27;
    value *= 0x94D049BB133111EBull;
    value ^= value >> 31;
    return value;
}

}  // namespace

LevelSolver::LevelSolver(const LevelConfig& config, SolverOptions options) : options(options) {
    board = SolverBoard::Build(config, options.waitingSlots, solution.error);
}

LevelSolver::Key LevelSolver::KeyOf(const SolverState& state) const {
    // Up to 128 passengers the sent bits are the key itself; beyond, two independent hashes.
    if (board->PassengerCount() <= 128) {
        return {state.sent[0], state.sent[1]};
    }
    Key key{0x243F6A8885A308D3ull, 0x13198A2E03707344ull};
    for (std::uint64_t word : state.sent) {
        key.a = Mix(key.a ^ word);
        key.b = Mix(key.b + word * 0x9E3779B97F4A7C15ull);
    }
    return key;
}

std::vector<IntTuple> LevelSolver::OrderedMoves(const SolverState& state, Pass pass) const {
    std::vector<IntTuple> moves = board->MovableCells(state);
    // Sending a free passenger for the platform car first is always sound when that car is the
    // last of its colour: every remaining passenger of the colour has to board it anyway, so
    // boarding one earlier changes neither when the car leaves nor who waits meanwhile.
    if (pass == Boarding || (board->Balanced() && board->LastCarOfItsColor(state))) {
        ColorName active = board->ActiveCarColor(state);
        auto boarding = std::find_if(moves.begin(), moves.end(), [&](IntTuple cell) {
            return board->ColorAt(state, cell) == active;
        });
        if (boarding != moves.end()) {
            return {*boarding};
        }
    }
    // Passengers for the platform car first, then those whose car comes soonest.
    const auto& cars = board->Cars();
    std::array<int, ColorNameCount> wait;
    wait.fill(std::numeric_limits<int>::max());
    for (std::size_t k = cars.size(); k-- > static_cast<std::size_t>(state.carIndex);) {
        wait[static_cast<std::size_t>(cars[k])] = static_cast<int>(k);
    }
    std::stable_sort(moves.begin(), moves.end(), [&](IntTuple a, IntTuple b) {
        return wait[static_cast<std::size_t>(board->ColorAt(state, a))] <
               wait[static_cast<std::size_t>(board->ColorAt(state, b))];
    });
    return moves;
}

std::size_t LevelSolver::StatesSettled() const {
    return memo[Boarding].size() + memo[Exhaustive].size();
}

std::int16_t LevelSolver::Decide(const SolverState& state) {
    // With a passenger beyond the seats a win may leave someone behind, and the boarding pass
    // could miss the shortest one; every win of a balanced level sends everybody.
    if (board->Balanced()) {
        std::int16_t taps = Search(state, Boarding);
        if (taps != Unwinnable) {
            return taps;
        }
    }
    return Search(state, Exhaustive);
}

std::int16_t LevelSolver::Search(const SolverState& state, Pass pass) {
    if (state.won) {
        return 0;
    }
    if (state.lost || !board->CanReachNextBoarding(state)) {
        return Unwinnable;
    }
    Key key = KeyOf(state);
    if (auto it = memo[Boarding].find(key);
        it != memo[Boarding].end() && (pass == Boarding || it->second.taps != Unwinnable)) {
        return it->second.taps;
    }
    if (auto it = memo[Exhaustive].find(key); it != memo[Exhaustive].end()) {
        return it->second.taps;
    }
    if (StatesSettled() >= options.stateLimit) {
        limitReached = true;
        return Unwinnable;
    }
    std::int32_t atLeast = board->TapsNeededAtLeast(state);
    Entry entry{Unwinnable, -1};
    for (IntTuple cell : OrderedMoves(state, pass)) {
        std::int16_t taps = Search(board->Tap(state, cell), pass);
        if (taps != Unwinnable && taps + 1 < entry.taps) {
            entry.taps = static_cast<std::int16_t>(taps + 1);
            entry.bestCell = static_cast<std::int16_t>(cell.Item1 * BoardMask::Size + cell.Item2);
            if (entry.taps <= atLeast) {
                break;
            }
        }
    }
    memo[pass].emplace(key, entry);
    return entry.taps;
}

std::vector<IntTuple> LevelSolver::ShortestWinFrom(SolverState state) const {
    std::vector<IntTuple> taps;
    while (!state.won) {
        const Entry* entry = nullptr;
        for (const auto& passMemo : memo) {
            auto it = passMemo.find(KeyOf(state));
            if (it != passMemo.end() && it->second.bestCell >= 0) {
                entry = &it->second;
            }
        }
        if (!entry) {
            return {};
        }
        IntTuple cell{entry->bestCell / BoardMask::Size, entry->bestCell % BoardMask::Size};
        taps.push_back(cell);
        state = board->Tap(state, cell);
    }
    return taps;
}

double LevelSolver::PlayoutWinShare(bool careful) const {
    if (options.playouts <= 0) {
        return 0.0;
    }
    std::mt19937 random(options.seed);
    int wins = 0;
    std::vector<IntTuple> choices;
    choices.reserve(BoardMask::Size * BoardMask::Size);
    for (std::int32_t i = 0; i < options.playouts; ++i) {
        SolverState state = board->Start();
        while (!state.won && !state.lost) {
            BoardMask movable = board->MovableMask(state);
            choices.clear();
            ColorName wanted = board->ActiveCarColor(state);
            for (int r = 0; r < BoardMask::Size; ++r) {
                for (std::uint16_t bits = movable.Row(r); bits != 0; bits &= bits - 1) {
                    IntTuple cell{r, std::countr_zero(bits)};
                    if (!careful || board->ColorAt(state, cell) == wanted) {
                        choices.push_back(cell);
                    }
                }
            }
            if (choices.empty() && careful) {
                for (int r = 0; r < BoardMask::Size; ++r) {
                    for (std::uint16_t bits = movable.Row(r); bits != 0; bits &= bits - 1) {
                        choices.push_back({r, std::countr_zero(bits)});
                    }
                }
            }
            if (choices.empty()) {
                break;
            }
            state = board->Tap(state, choices[random() % choices.size()]);
        }
        wins += state.won ? 1 : 0;
    }
    return static_cast<double>(wins) / options.playouts;
}

bool LevelSolver::CanWinFrom(const SolverState& state) {
    return board && Decide(state) != Unwinnable;
}

LevelSolution LevelSolver::Solve() {
    if (!board) {
        return solution;
    }
    auto began = std::chrono::steady_clock::now();
    for (auto& passMemo : memo) {
        passMemo.clear();
    }
    limitReached = false;
    SolverState start = board->Start();
    solution.winnable = Decide(start) != Unwinnable;
    if (solution.winnable) {
        solution.shortestWin = ShortestWinFrom(start);
    }
    std::vector<IntTuple> firstMoves = board->MovableCells(start);
    solution.firstTaps = static_cast<std::int32_t>(firstMoves.size());
    solution.blockedAtStart = start.occupied.Count() - solution.firstTaps;
    solution.winningFirstTaps = 0;
    for (IntTuple cell : firstMoves) {
        if (Decide(board->Tap(start, cell)) != Unwinnable) {
            ++solution.winningFirstTaps;
        }
    }
    solution.decided = !limitReached;
    solution.statesExplored = StatesSettled();
    solution.searchSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    solution.playouts = std::max(options.playouts, 0);
    solution.randomWinShare = PlayoutWinShare(false);
    solution.carefulWinShare = PlayoutWinShare(true);
    return solution;
}
