/*
 * Turns a level record into bit masks and lookup tables, then plays taps on small state values
 * without a live board. Build fills the tables once, and the other methods are const and read
 * them. MovableMask tells which passengers can leave, Tap copies a state, marks one passenger sent
 * and passes its colour to Board, which seats it and settles win or loss. The state key changes
 * with every passenger sent. TapsNeededAtLeast and CanFillCarsThrough judge optimistically how far
 * a state is from its goal.
 */
#include "game/board/SolverBoard.h"

#include <algorithm>
#include <array>

#include "game/board/Grid.h"
#include "game/board/LevelValidator.h"
#include "game/flow/AppConstants.h"

namespace {

// Row-major index used for passengerAt, spawnerAt and the 256-entry cost tables. It has no range
// check, so the cell must be on the board; ColorAt tests that first.
constexpr int CellIndex(IntTuple cell) {
    return cell.Item1 * BoardMask::Size + cell.Item2;
}

// Each step can be undone (xor with a right shift, multiplication by an odd number modulo 2^64),
// so different inputs give different outputs. Unsigned wrap-around is part of the mixing.
std::uint64_t Mix(std::uint64_t value) {
    value ^= value >> 30;
    value *= 0xBF58476D1CE4E5B9ull;
    value ^= value >> 27;
    value *= 0x94D049BB133111EBull;
    value ^= value >> 31;
    return value;
}

}  // namespace

// On failure the result is empty and `error` holds one reason, the first fault if the record has
// several; on success `error` is left untouched. The tables must be filled in this order, since
// spawners claim their cells before standing passengers are numbered.
std::optional<SolverBoard> SolverBoard::Build(const LevelConfig& config, std::int32_t waitingSlots,
                                              std::string& error) {
    std::vector<RecordFault> faults = LevelValidator::CheckRecord(config);
    if (!faults.empty()) {
        error = faults.front().field + ": " + faults.front().message;
        return std::nullopt;
    }
    // Board calls a state lost when waitingCount >= waitingSlots, so with 0 slots any tap that
    // does not win would lose, even with nobody waiting.
    if (waitingSlots < 1 || waitingSlots > AppConstants::MaxWaitingSlots) {
        error = "the waiting line holds 1 to " + std::to_string(AppConstants::MaxWaitingSlots) +
                " slots, not " + std::to_string(waitingSlots);
        return std::nullopt;
    }
    // The grid lives only during Build; colours, cell types and spawn queues are copied out of it.
    Grid grid(BoardMask::Size, BoardMask::Size, AppConstants::CellSize,
              AppConstants::GridOriginPosition);
    if (!grid.SetUpGridForLevel(config)) {
        error = "the level cannot be written into the board";
        return std::nullopt;
    }

    SolverBoard board;
    board.cars = config.vehicleColorSequence;
    // From the back, a car is the last of its colour when no later one had it.
    board.lastOfItsColor.assign(board.cars.size(), true);
    std::array<bool, ColorNameCount> seenLater{};
    // The test runs before the decrement, so k goes from size - 1 to 0 and an empty sequence is
    // skipped. For red, blue, red the flags become false, true, true.
    for (std::size_t k = board.cars.size(); k-- > 0;) {
        auto color = static_cast<std::size_t>(board.cars[k]);
        board.lastOfItsColor[k] = !seenLater[color];
        seenLater[color] = true;
    }
    board.waitingSlots = waitingSlots;
    board.passengerAt.fill(NoPiece);
    board.spawnerAt.fill(NoPiece);
    for (const SpawnerNode& record : config.spawnerNodesList) {
        GridNode* node = grid.GetNode(record.row, record.column);
        Spawner spawner;
        spawner.cell = {record.row, record.column};
        // The figure already standing on the spawner's cell leaves first, then the queue, so the
        // index in `colors` is the order of leaving.
        if (node->GetColor() != ColorName::Null) {
            spawner.colors.push_back(node->GetColor());
        }
        spawner.colors.insert(spawner.colors.end(), node->GetSpawnQueue().begin(),
                              node->GetSpawnQueue().end());
        // Taken before the push, the size is the index this spawner is about to get.
        board.spawnerAt[CellIndex(spawner.cell)] = static_cast<std::int16_t>(board.spawners.size());
        board.spawnerCells.Set(record.row, record.column);
        board.spawners.push_back(std::move(spawner));
    }
    for (int r = 0; r < BoardMask::Size; ++r) {
        for (int c = 0; c < BoardMask::Size; ++c) {
            GridNode* node = grid.GetNode(r, c);
            bool isFloor =
                node->GetType() == NodeType::Open || node->GetType() == NodeType::Spawner;
            if (!isFloor) {
                continue;
            }
            board.floor.Set(r, c);
            if (r == 0) {
                board.exitRow.Set(r, c);
            }
            // A spawner's standing figure is already in its `colors` list, so its cell is skipped
            // here; otherwise that passenger would be numbered and counted twice.
            if (node->GetColor() != ColorName::Null &&
                board.spawnerAt[r * BoardMask::Size + c] == NoPiece) {
                board.passengerAt[r * BoardMask::Size + c] =
                    static_cast<std::int16_t>(board.passengerColors.size());
                board.passengerColors.push_back(node->GetColor());
                board.passengersOfColor[static_cast<std::size_t>(node->GetColor())].Set(r, c);
                board.start.occupied.Set(r, c);
            }
        }
    }
    // Spawned passengers are numbered after the standing ones, one unbroken block per spawner.
    // With 10 standing and spawners of 3 and 2, the blocks start at 10 and 13 and the total is 15.
    // SentFromSpawner relies on these blocks.
    int next = static_cast<int>(board.passengerColors.size());
    for (Spawner& spawner : board.spawners) {
        spawner.firstPassenger = next;
        next += static_cast<int>(spawner.colors.size());
        // An exhausted or empty spawner counts as empty floor that others can walk across.
        if (!spawner.colors.empty()) {
            board.start.occupied.Set(spawner.cell.Item1, spawner.cell.Item2);
        }
    }
    if (next > SolverState::MaxPassengers) {
        error = "the level has " + std::to_string(next) + " passengers, more than " +
                std::to_string(SolverState::MaxPassengers) + " can be played out";
        return std::nullopt;
    }
    board.passengerCount = next;
    // Up to 128 passengers the key is the sent bits themselves, so no two sets share one; beyond,
    // each passenger flips 128 random bits, and two sets share a key about once in 2^128.
    board.keyOfPassenger.resize(static_cast<std::size_t>(next));
    for (int p = 0; p < next; ++p) {
        auto& key = board.keyOfPassenger[static_cast<std::size_t>(p)];
        // Passenger 70 gets bit 6 of word 1, as 70 / 64 is 1 and 70 % 64 is 6; the other word
        // stays zero.
        if (next <= 128) {
            key[static_cast<std::size_t>(p / 64)] = std::uint64_t{1} << (p % 64);
        } else {
            key = {Mix(0x243F6A8885A308D3ull + static_cast<std::uint64_t>(p)),
                   Mix(0x13198A2E03707344ull ^ (static_cast<std::uint64_t>(p) << 32))};
        }
    }
    // Entry k holds the seats per colour in cars k to the end. The extra all-zero entry lets
    // seatsFrom[a] - seatsFrom[b + 1] give the seats of cars a to b even when b is the last car.
    board.seatsFrom.assign(board.cars.size() + 1, {});
    for (std::size_t k = board.cars.size(); k-- > 0;) {
        board.seatsFrom[k] = board.seatsFrom[k + 1];
        board.seatsFrom[k][static_cast<std::size_t>(board.cars[k])] += AppConstants::passengerCount;
    }
    std::array<int, ColorNameCount> unseated{};
    for (ColorName color : board.passengerColors) {
        ++unseated[static_cast<std::size_t>(color)];
    }
    for (const Spawner& spawner : board.spawners) {
        for (ColorName color : spawner.colors) {
            ++unseated[static_cast<std::size_t>(color)];
        }
    }
    for (ColorName color : board.cars) {
        unseated[static_cast<std::size_t>(color)] -= AppConstants::passengerCount;
    }
    // True only if every colour has exactly as many passengers as seats. An unbalanced level is
    // still built; it merely carries the flag.
    board.balanced = std::all_of(unseated.begin(), unseated.end(), [](int n) { return n == 0; });
    return board;
}

// A passenger can leave from the exit row itself or from beside an empty cell joined to that row
// by empty cells. If the whole exit row is occupied, nothing is reached and only that row can
// move.
BoardMask SolverBoard::MovableMask(const SolverState& state) const {
    BoardMask empty = floor & ~state.occupied;
    BoardMask reached = BoardMask::Fill(exitRow & empty, empty);
    return state.occupied & (exitRow | reached.Neighbours());
}

// Reached cells stay reached and movable ones movable, so a passenger whose every neighbour on
// the floor is already movable or reached opens nothing by leaving, now or later.
BoardMask SolverBoard::MovableMask(const SolverState& state, BoardMask& openingNothing) const {
    BoardMask empty = floor & ~state.occupied;
    BoardMask reached = BoardMask::Fill(exitRow & empty, empty);
    BoardMask movable = state.occupied & (exitRow | reached.Neighbours());
    // Floor cells that are neither reached nor movable yet are the ones a departure could still
    // open up. Spawners are left out of the result because sending from one changes the colour
    // offered at its cell.
    BoardMask unsettled = floor & ~(reached | movable);
    openingNothing = movable & ~spawnerCells & ~unsettled.Neighbours();
    return movable;
}

std::vector<IntTuple> SolverBoard::MovableCells(const SolverState& state) const {
    std::vector<IntTuple> cells;
    // A finished game offers no taps, even if passengers could still walk out.
    if (state.won || state.lost) {
        return cells;
    }
    BoardMask movable = MovableMask(state);
    for (int r = 0; r < BoardMask::Size; ++r) {
        std::uint16_t bits = movable.Row(r);
        // Takes the lowest set bit, then clears it, so columns come out in ascending order: bits
        // 10100 give column 2, then 4.
        while (bits) {
            int c = std::countr_zero(bits);
            bits = static_cast<std::uint16_t>(bits & (bits - 1));
            cells.push_back({r, c});
        }
    }
    return cells;
}

// Passengers leave a spawner in list order, so the sent ones form an unbroken run at the front and
// the first unsent one ends the count. For an exhausted spawner the result equals the list size,
// which is no valid index.
int SolverBoard::SentFromSpawner(const SolverState& state, const Spawner& spawner) const {
    int sent = 0;
    while (sent < static_cast<int>(spawner.colors.size()) &&
           state.IsSent(spawner.firstPassenger + sent)) {
        ++sent;
    }
    return sent;
}

ColorName SolverBoard::ColorAt(const SolverState& state, IntTuple cell) const {
    if (cell.Item1 < 0 || cell.Item2 < 0 || cell.Item1 >= BoardMask::Size ||
        cell.Item2 >= BoardMask::Size || !state.occupied.Test(cell.Item1, cell.Item2)) {
        return ColorName::Null;
    }
    int index = CellIndex(cell);
    if (spawnerAt[index] != NoPiece) {
        const Spawner& spawner = spawners[spawnerAt[index]];
        // The index is in range because Tap clears the occupied bit when the last passenger of the
        // list goes, and empty cells have returned above.
        return spawner.colors[SentFromSpawner(state, spawner)];
    }
    return passengerColors[passengerAt[index]];
}

ColorName SolverBoard::ActiveCarColor(const SolverState& state) const {
    return state.carIndex < static_cast<std::int32_t>(cars.size()) ? cars[state.carIndex]
                                                                   : ColorName::Null;
}

bool SolverBoard::LastCarOfItsColor(const SolverState& state) const {
    return state.carIndex < static_cast<std::int32_t>(cars.size()) &&
           lastOfItsColor[static_cast<std::size_t>(state.carIndex)];
}

// A passenger reaches the line: it boards the platform car if it can, otherwise it waits.
// Each full car leaves, and the waiting passengers of the next car's colour board it.
void SolverBoard::Board(SolverState& state, ColorName color) const {
    if (color == ActiveCarColor(state)) {
        ++state.seatsTaken;
    } else {
        ++state.waiting[static_cast<std::size_t>(color)];
        ++state.waitingCount;
    }
    // A loop, because the next car may fill at once from the waiting line and leave during the
    // same tap.
    while (state.seatsTaken == AppConstants::passengerCount) {
        ++state.carIndex;
        state.seatsTaken = 0;
        // Winning returns before the loss test, and carIndex then equals the number of cars, so no
        // active car remains.
        if (state.carIndex >= static_cast<std::int32_t>(cars.size())) {
            state.won = true;
            return;
        }
        auto& waitingOfColor = state.waiting[static_cast<std::size_t>(ActiveCarColor(state))];
        int boarding = std::min<int>(waitingOfColor, AppConstants::passengerCount);
        waitingOfColor = static_cast<std::uint8_t>(waitingOfColor - boarding);
        state.waitingCount -= boarding;
        state.seatsTaken = boarding;
    }
    // Tested after all boarding, so slots freed in this tap count. Reaching the limit already
    // loses: with 5 slots, the fifth passenger left waiting ends the game.
    state.lost = state.waitingCount >= waitingSlots;
}

// The given state stays unchanged. The cell must be occupied and should come from the movable
// ones, as neither is checked here.
SolverState SolverBoard::Tap(const SolverState& state, IntTuple cell) const {
    SolverState next = state;
    int index = CellIndex(cell);
    ColorName color;
    if (spawnerAt[index] != NoPiece) {
        const Spawner& spawner = spawners[spawnerAt[index]];
        int sent = SentFromSpawner(state, spawner);
        color = spawner.colors[sent];
        Send(next, spawner.firstPassenger + sent);
        // The cell stays occupied while the list has more to send. With 3 in the list, the third
        // tap finds sent = 2 and frees it.
        if (sent + 1 == static_cast<int>(spawner.colors.size())) {
            next.occupied.Clear(cell.Item1, cell.Item2);
        }
    } else {
        color = passengerColors[passengerAt[index]];
        Send(next, passengerAt[index]);
        next.occupied.Clear(cell.Item1, cell.Item2);
    }
    ++next.taps;
    Board(next, color);
    return next;
}

int SolverBoard::PassengerSentFrom(const SolverState& state, int cell) const {
    if (spawnerAt[static_cast<std::size_t>(cell)] == NoPiece) {
        return passengerAt[static_cast<std::size_t>(cell)];
    }
    const Spawner& spawner = spawners[static_cast<std::size_t>(spawnerAt[cell])];
    return spawner.firstPassenger + SentFromSpawner(state, spawner);
}

// Gives the key Tap would produce without copying and playing the state. Since xor ignores order,
// the same passengers sent in a different order lead to the same key.
std::array<std::uint64_t, 2> SolverBoard::KeyAfterTap(const SolverState& state,
                                                      IntTuple cell) const {
    const auto& flip =
        keyOfPassenger[static_cast<std::size_t>(PassengerSentFrom(state, CellIndex(cell)))];
    return {state.key[0] ^ flip[0], state.key[1] ^ flip[1]};
}

// Call once per passenger: a second xor would cancel the first and take it out of the key again.
void SolverBoard::Send(SolverState& state, int passenger) const {
    state.MarkSent(passenger);
    const auto& flip = keyOfPassenger[static_cast<std::size_t>(passenger)];
    state.key[0] ^= flip[0];
    state.key[1] ^= flip[1];
}

// One tap sends one passenger, so seats not covered by waiting passengers of their colour each
// cost a tap. With 3 red seats open, 1 red waiting and 2 blue seats open, the answer is 2 + 2 = 4.
std::int32_t SolverBoard::TapsNeededAtLeast(const SolverState& state) const {
    if (state.won) {
        return 0;
    }
    std::array<std::int16_t, ColorNameCount> seats =
        seatsFrom[static_cast<std::size_t>(state.carIndex)];
    seats[static_cast<std::size_t>(ActiveCarColor(state))] -=
        static_cast<std::int16_t>(state.seatsTaken);
    std::int32_t needed = 0;
    for (std::size_t c = 0; c < seats.size(); ++c) {
        // Clamped per colour, so surplus waiting passengers of one colour do not hide another's
        // shortage.
        needed += std::max(0, seats[c] - static_cast<std::int32_t>(state.waiting[c]));
    }
    return std::max(needed, 1);
}

// Adds to `reached` the wanted passengers each spawner can send before the budget runs out. With
// budget 2, a spawner tappable at level 1 and the list wanted, other, wanted, only the first
// counts: the other raises the cost to 2 and stops the walk. Each spawner gets the budget to
// itself, which keeps the estimate optimistic.
void SolverBoard::SpawnedWithinBudget(const SolverState& state, std::uint32_t wanted, int budget,
                                      const std::array<std::int8_t, 256>& tappableAt,
                                      std::array<int, ColorNameCount>& reached) const {
    for (const Spawner& spawner : spawners) {
        int others = tappableAt[static_cast<std::size_t>(CellIndex(spawner.cell))];
        if (others < 0) {
            continue;
        }
        for (std::size_t i = static_cast<std::size_t>(SentFromSpawner(state, spawner));
             i < spawner.colors.size() && others < budget; ++i) {
            const auto color = static_cast<std::size_t>(spawner.colors[i]);
            if ((wanted >> color) & 1u) {
                ++reached[color];
            } else {
                ++others;
            }
        }
    }
}

bool SolverBoard::CanFillPlatformCar(const SolverState& state) const {
    return CanFillCarsThrough(state, state.carIndex);
}

// Until car lastCar is full only the colours of the cars up to it can board, so every passenger
// of another colour sent before its last seat is taken still waits then, together with those
// waiting now: fewer of them than the free slots. Each passenger who takes one of those seats
// needs a way out, and every other-coloured passenger on that way must have been sent before
// it; so each of them is reached past fewer such passengers than the budget. The costs are found
// level by level with whole-board fills: level k holds the cells tappable past at most k
// passengers of other colours (a passenger of a wanted colour on the way costs nothing, as it
// may board; a spawner costs the other colours left in its list). Waiting passengers of a wanted
// colour may take its seats too, so only the rest must come from the board.
bool SolverBoard::CanFillCarsThrough(const SolverState& state, std::int32_t lastCar) const {
    if (state.won) {
        return true;
    }
    const auto first = static_cast<std::size_t>(state.carIndex);
    // Clamped between the active car and the last one, so last + 1 is still a valid entry of
    // seatsFrom.
    const auto last =
        std::min(static_cast<std::size_t>(std::max(lastCar, state.carIndex)), cars.size() - 1);
    std::uint32_t wanted = 0;
    for (std::size_t k = first; k <= last; ++k) {
        wanted |= 1u << static_cast<unsigned>(cars[k]);
    }
    std::array<int, ColorNameCount> needed{};
    int waitingOthers = 0;
    BoardMask boarding;
    for (std::size_t c = 1; c < ColorNameCount; ++c) {
        if (!((wanted >> c) & 1u)) {
            waitingOthers += state.waiting[c];
            continue;
        }
        // Seats of this colour in the cars looked at, less those the waiting line can fill. Zero
        // or below means the board need not supply any.
        needed[c] = seatsFrom[first][c] - seatsFrom[last + 1][c] - state.waiting[c];
        boarding = boarding | passengersOfColor[c];
    }
    needed[static_cast<std::size_t>(cars[first])] -= state.seatsTaken;
    boarding = boarding & state.occupied & ~spawnerCells;
    const BoardMask blocking = state.occupied & ~spawnerCells & ~boarding;
    // With 5 slots and 2 others waiting the budget is 3, so levels 0 to 2 are tried: a third extra
    // passenger would fill the line. At zero or below no level runs, and the answer is true only
    // if nothing is needed.
    const int budget = waitingSlots - waitingOthers;

    // Enough of every wanted colour among the cells.
    const auto reachesAll = [&](const BoardMask& cells) {
        for (std::size_t c = 1; c < ColorNameCount; ++c) {
            if (needed[c] > 0 && !(cells & passengersOfColor[c]).AtLeast(needed[c])) {
                return false;
            }
        }
        return true;
    };

    // Occupied spawners and what clearing each costs; the others pass for free.
    BoardMask costlySpawners;
    // Both tables are filled only at spawner cells and must be read only there. In tappableAt, -1
    // means not reached yet, otherwise it is the lowest level that reaches the spawner.
    std::array<std::int8_t, 256> tappableAt;
    std::array<std::int16_t, 256> clearingCost;
    for (const Spawner& spawner : spawners) {
        const int cell = CellIndex(spawner.cell);
        tappableAt[static_cast<std::size_t>(cell)] = -1;
        int cost = 0;
        for (std::size_t i = static_cast<std::size_t>(SentFromSpawner(state, spawner));
             i < spawner.colors.size(); ++i) {
            cost += (wanted >> static_cast<unsigned>(spawner.colors[i])) & 1u ? 0 : 1;
        }
        clearingCost[static_cast<std::size_t>(cell)] = static_cast<std::int16_t>(cost);
        if (cost > 0) {
            costlySpawners.Set(spawner.cell.Item1, spawner.cell.Item2);
        }
    }
    const BoardMask freeToPass = floor & ~blocking & ~costlySpawners;

    BoardMask passable;
    BoardMask tappable;
    for (int level = 0; level < budget; ++level) {
        // Passengers of other colours tappable one level lower count as sent now, which is the one
        // extra cost this level allows.
        BoardMask cleared = passable | (tappable & blocking);
        bool spawnerStillClearing = false;
        for (const Spawner& spawner : spawners) {
            const auto cell = static_cast<std::size_t>(CellIndex(spawner.cell));
            if (!costlySpawners.Test(spawner.cell.Item1, spawner.cell.Item2) ||
                tappableAt[cell] < 0) {
                continue;
            }
            // A spawner reached at level 1 with 2 other-coloured passengers left opens its cell at
            // level 3.
            const int clearedAt = tappableAt[cell] + clearingCost[cell];
            if (clearedAt == level) {
                cleared.Set(spawner.cell.Item1, spawner.cell.Item2);
            }
            spawnerStillClearing = spawnerStillClearing || clearedAt > level;
        }
        // A spawner due to open later keeps the loop going though no cell changed now. Level 0 is
        // exempt because both masks start empty and the first spread has not run.
        if (level > 0 && cleared == passable && !spawnerStillClearing) {
            // Nothing more to clear: the higher levels reach no further.
            break;
        }
        passable = cleared;
        tappable = BoardMask::Spread(passable, freeToPass, floor, exitRow);
        for (const Spawner& spawner : spawners) {
            const auto cell = static_cast<std::size_t>(CellIndex(spawner.cell));
            if (tappableAt[cell] < 0 && tappable.Test(spawner.cell.Item1, spawner.cell.Item2)) {
                tappableAt[cell] = static_cast<std::int8_t>(level);
            }
        }
        // Standing passengers alone may be enough; the spawner lists are counted only after the
        // loop.
        if (reachesAll(tappable & boarding)) {
            return true;
        }
    }
    std::array<int, ColorNameCount> reached{};
    SpawnedWithinBudget(state, wanted, budget, tappableAt, reached);
    // `tappable` still holds the last level computed, which is also right after the early break,
    // since higher levels would add nothing.
    const BoardMask onBoard = tappable & boarding;
    for (std::size_t c = 1; c < ColorNameCount; ++c) {
        if (needed[c] > 0 && (onBoard & passengersOfColor[c]).Count() + reached[c] < needed[c]) {
            return false;
        }
    }
    return true;
}
