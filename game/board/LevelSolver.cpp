#include "game/board/LevelSolver.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <chrono>
#include <limits>
#include <random>
#include <system_error>
#include <thread>

#include "game/board/LevelPlayouts.h"

namespace {

constexpr IntTuple CellOf(int index) {
    return {index / BoardMask::Size, index % BoardMask::Size};
}

}  // namespace

LevelSolver::LevelSolver(const LevelConfig& config, SolverOptions options) : options(options) {
    board = SolverBoard::Build(config, options.waitingSlots, solution.error);
    ShuffleTieBreak();
}

LevelSolver::LevelSolver(const SolverBoard& board, SolverOptions options)
    : options(options), board(board) {
    ShuffleTieBreak();
}

void LevelSolver::ShuffleTieBreak() {
    for (std::size_t cell = 0; cell < tieBreak.size(); ++cell) {
        tieBreak[cell] = static_cast<std::uint8_t>(cell);
    }
    if (options.orderSeed != 0) {
        std::mt19937 random(options.orderSeed);
        for (std::size_t i = tieBreak.size(); i > 1; --i) {
            std::swap(tieBreak[i - 1], tieBreak[random() % i]);
        }
    }
}

void LevelSolver::OrderedMoves(const SolverState& state, Pass pass, Moves& moves) const {
    BoardMask openingNothing;
    const BoardMask movable = board->MovableMask(state, openingNothing);
    // Of the passengers whose leaving opens nothing only one for the platform car is tried (see
    // the header). The boarding pass keeps its plain order, so the win it finds stays the same.
    bool boarderOpeningNothingTried = false;
    const ColorName active = board->ActiveCarColor(state);
    // Sending a free passenger for the platform car first is always sound when that car is the
    // last of its colour: every remaining passenger of the colour has to board it anyway, so
    // boarding one earlier changes neither when the car leaves nor who waits meanwhile.
    const bool boardFirst =
        pass == Boarding || (board->Balanced() && board->LastCarOfItsColor(state));
    // Passengers for the platform car first, then those whose car comes soonest; ties in the
    // order of tieBreak.
    const auto& cars = board->Cars();
    std::array<int, ColorNameCount> wait;
    wait.fill(static_cast<int>(cars.size()));
    for (std::size_t k = cars.size(); k-- > static_cast<std::size_t>(state.carIndex);) {
        wait[static_cast<std::size_t>(cars[k])] = static_cast<int>(k);
    }
    const bool lineFullAfterOneMore = state.waitingCount + 1 >= board->WaitingSlots();
    std::array<int, BoardMask::Size * BoardMask::Size> order;
    moves.count = 0;
    for (int r = 0; r < BoardMask::Size; ++r) {
        for (std::uint16_t bits = movable.Row(r); bits != 0; bits &= bits - 1) {
            const int c = std::countr_zero(bits);
            const ColorName color = board->ColorAt(state, {r, c});
            const auto cell = static_cast<std::uint8_t>(r * BoardMask::Size + c);
            if (boardFirst && color == active) {
                moves.cells[0] = cell;
                moves.count = 1;
                return;
            }
            if (color != active && lineFullAfterOneMore) {
                // Would fill the line: lost at once.
                continue;
            }
            if (pass == Exhaustive && openingNothing.Test(r, c)) {
                if (color != active || boarderOpeningNothingTried) {
                    // Only waits (it can wait on the board as well), or is the same as one
                    // already tried.
                    continue;
                }
                boarderOpeningNothingTried = true;
            }
            const int rank = wait[static_cast<std::size_t>(color)] * 256 + tieBreak[cell];
            int at = moves.count++;
            for (; at > 0 && order[static_cast<std::size_t>(at - 1)] > rank; --at) {
                order[static_cast<std::size_t>(at)] = order[static_cast<std::size_t>(at - 1)];
                moves.cells[static_cast<std::size_t>(at)] =
                    moves.cells[static_cast<std::size_t>(at - 1)];
            }
            order[static_cast<std::size_t>(at)] = rank;
            moves.cells[static_cast<std::size_t>(at)] = cell;
        }
    }
}

bool LevelSolver::CanFillTheNextCars(const SolverState& state) const {
    const auto cars = static_cast<std::int32_t>(board->Cars().size());
    const std::int32_t last = std::min(cars - 1, state.carIndex + LookAhead);
    for (std::int32_t car = state.carIndex; car <= last; ++car) {
        if (!board->CanFillCarsThrough(state, car)) {
            return false;
        }
    }
    return true;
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

std::int16_t LevelSolver::Known(const SolverMemo::Key& key, Pass pass) const {
    // A boarding pass's win is a real one; its loss only counts for the boarding pass.
    const auto& settled = memo.Find(key);
    const SolverMemo::Entry& boarding = settled[Boarding];
    if (boarding.taps != SolverMemo::Unsettled &&
        (pass == Boarding || boarding.taps != Unwinnable)) {
        return boarding.taps;
    }
    return settled[Exhaustive].taps != SolverMemo::Unsettled ? settled[Exhaustive].taps : Unknown;
}

std::int16_t LevelSolver::Search(const SolverState& state, Pass pass) {
    if (state.won) {
        return 0;
    }
    if (state.lost) {
        return Unwinnable;
    }
    const std::int16_t known = Known(state.key, pass);
    return known != Unknown ? known : Expand(state, pass);
}

std::int16_t LevelSolver::Expand(const SolverState& state, Pass pass) {
    if (!CanFillTheNextCars(state)) {
        // Lost in every pass; kept so that the next way here costs one look-up, not the fills.
        memo.Store(state.key, Exhaustive, {Unwinnable, SolverMemo::NoCell});
        return Unwinnable;
    }
    if (memo.Size() >= options.stateLimit ||
        (stopBelow && stopBelow->load(std::memory_order_relaxed) < order)) {
        limitReached = true;
        return Unwinnable;
    }
    const std::int32_t atLeast = board->TapsNeededAtLeast(state);
    Moves moves;
    OrderedMoves(state, pass, moves);
    // Most taps lead to states already settled: their keys are known without playing the tap,
    // and fetching all their slots at once overlaps the waits on memory.
    for (int i = 0; i < moves.count; ++i) {
        memo.Prefetch(board->KeyAfterTap(state, CellOf(moves.cells[static_cast<std::size_t>(i)])));
    }
    SolverMemo::Entry entry{Unwinnable, SolverMemo::NoCell};
    for (int i = 0; i < moves.count; ++i) {
        const int cell = moves.cells[static_cast<std::size_t>(i)];
        std::int16_t taps = Known(board->KeyAfterTap(state, CellOf(cell)), pass);
        if (taps == Unknown) {
            SolverState next = board->Tap(state, CellOf(cell));
            taps = next.won ? 0 : next.lost ? Unwinnable : Expand(next, pass);
        }
        if (taps != Unwinnable && taps + 1 < entry.taps) {
            entry.taps = static_cast<std::int16_t>(taps + 1);
            entry.bestCell = static_cast<std::int16_t>(cell);
            if (entry.taps <= atLeast) {
                break;
            }
        }
    }
    memo.Store(state.key, pass, entry);
    return entry.taps;
}

std::vector<IntTuple> LevelSolver::ShortestWinFrom(SolverState state) const {
    std::vector<IntTuple> taps;
    while (!state.won) {
        std::int16_t cell = SolverMemo::NoCell;
        for (const SolverMemo::Entry& entry : memo.Find(state.key)) {
            if (entry.bestCell != SolverMemo::NoCell) {
                cell = entry.bestCell;
            }
        }
        if (cell == SolverMemo::NoCell) {
            return {};
        }
        taps.push_back(CellOf(cell));
        state = board->Tap(state, CellOf(cell));
    }
    return taps;
}

bool LevelSolver::CanWinFrom(const SolverState& state) {
    return board && Decide(state) != Unwinnable;
}

void LevelSolver::SearchFromStart() {
    memo.Clear();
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
    solution.statesExplored = memo.Size();
}

// The order of taps decides only how soon an answer comes, never the answer: every order tries
// every tap the pruning keeps. So an order that decides within its limit gives the true answer.
// The lowest order that decides is taken, and an order gives up as soon as a lower one decided,
// so the figures are the same whichever thread ends first: the lowest order that decides on its
// own is never stopped, as only orders below it could stop it and none of them decides.
void LevelSolver::SearchInEveryOrder() {
    // Most levels are decided in a moment; threads would only cost them time. A search that
    // decides below the small limit takes the same path with any larger one.
    const std::size_t limit = options.stateLimit;
    options.stateLimit = std::min(limit, SoloStates);
    SearchFromStart();
    options.stateLimit = limit;
    if (solution.decided) {
        return;
    }
    std::atomic<int> lowestDecided{std::numeric_limits<int>::max()};
    const auto settle = [&lowestDecided](int order) {
        int lowest = lowestDecided.load();
        while (order < lowest && !lowestDecided.compare_exchange_weak(lowest, order)) {
        }
    };
    std::vector<LevelSolution> found(static_cast<std::size_t>(options.otherOrders));
    auto search = [&](std::size_t k) {
        SolverOptions other = options;
        other.orderSeed = static_cast<std::uint32_t>(k + 1);
        other.otherOrders = 0;
        LevelSolver solver(*board, other);
        solver.stopBelow = &lowestDecided;
        solver.order = static_cast<int>(k + 1);
        solver.SearchFromStart();
        found[k] = solver.solution;
        if (found[k].decided) {
            settle(solver.order);
        }
    };
    std::vector<std::thread> helpers;
    std::size_t started = 0;
    for (; started < found.size(); ++started) {
        try {
            helpers.emplace_back(search, started);
        } catch (const std::system_error&) {
            // No more threads to be had: this one searches the rest of the orders after its own.
            break;
        }
    }
    stopBelow = &lowestDecided;
    order = 0;
    SearchFromStart();
    if (solution.decided) {
        settle(0);
    }
    for (std::size_t k = started; k < found.size() && !solution.decided; ++k) {
        search(k);
    }
    for (std::thread& helper : helpers) {
        helper.join();
    }
    stopBelow = nullptr;
    if (solution.decided) {
        return;
    }
    auto decided = std::find_if(found.begin(), found.end(),
                                [](const LevelSolution& other) { return other.decided; });
    if (decided != found.end()) {
        solution.winnable = decided->winnable;
        solution.shortestWin = decided->shortestWin;
        solution.winningFirstTaps = decided->winningFirstTaps;
        solution.statesExplored = decided->statesExplored;
        solution.decided = true;
    }
}

LevelSolution LevelSolver::Solve() {
    if (!board) {
        return solution;
    }
    auto began = std::chrono::steady_clock::now();
    if (options.otherOrders > 0 && options.orderSeed == 0) {
        SearchInEveryOrder();
    } else {
        SearchFromStart();
    }
    solution.searchSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    solution.playouts = std::max(options.playouts, 0);
    solution.randomWinShare =
        LevelPlayouts::WinShare(*board, options.playouts, options.seed, false);
    solution.carefulWinShare =
        LevelPlayouts::WinShare(*board, options.playouts, options.seed, true);
    return solution;
}
