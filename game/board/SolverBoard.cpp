#include "game/board/SolverBoard.h"

#include <algorithm>
#include <array>

#include "game/board/Grid.h"
#include "game/board/LevelValidator.h"
#include "game/flow/AppConstants.h"

namespace {

constexpr int CellIndex(IntTuple cell) {
    return cell.Item1 * BoardMask::Size + cell.Item2;
}

}  // namespace

std::optional<SolverBoard> SolverBoard::Build(const LevelConfig& config, std::int32_t waitingSlots,
                                              std::string& error) {
    std::vector<RecordFault> faults = LevelValidator::CheckRecord(config);
    if (!faults.empty()) {
        error = faults.front().field + ": " + faults.front().message;
        return std::nullopt;
    }
    if (waitingSlots < 1 || waitingSlots > AppConstants::MaxWaitingSlots) {
        error = "the waiting line holds 1 to " + std::to_string(AppConstants::MaxWaitingSlots) +
                " slots, not " + std::to_string(waitingSlots);
        return std::nullopt;
    }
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
        if (node->GetColor() != ColorName::Null) {
            spawner.colors.push_back(node->GetColor());
        }
        spawner.colors.insert(spawner.colors.end(), node->GetSpawnQueue().begin(),
                              node->GetSpawnQueue().end());
        board.spawnerAt[CellIndex(spawner.cell)] = static_cast<std::int16_t>(board.spawners.size());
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
            if (node->GetColor() != ColorName::Null &&
                board.spawnerAt[r * BoardMask::Size + c] == NoPiece) {
                board.passengerAt[r * BoardMask::Size + c] =
                    static_cast<std::int16_t>(board.passengerColors.size());
                board.passengerColors.push_back(node->GetColor());
                board.start.occupied.Set(r, c);
            }
        }
    }
    int next = static_cast<int>(board.passengerColors.size());
    for (Spawner& spawner : board.spawners) {
        spawner.firstPassenger = next;
        next += static_cast<int>(spawner.colors.size());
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
    board.balanced = std::all_of(unseated.begin(), unseated.end(), [](int n) { return n == 0; });
    return board;
}

BoardMask SolverBoard::MovableMask(const SolverState& state) const {
    BoardMask empty = floor & ~state.occupied;
    BoardMask reached = BoardMask::Fill(exitRow & empty, empty);
    return state.occupied & (exitRow | reached.Neighbours());
}

std::vector<IntTuple> SolverBoard::MovableCells(const SolverState& state) const {
    std::vector<IntTuple> cells;
    if (state.won || state.lost) {
        return cells;
    }
    BoardMask movable = MovableMask(state);
    for (int r = 0; r < BoardMask::Size; ++r) {
        std::uint16_t bits = movable.Row(r);
        while (bits) {
            int c = std::countr_zero(bits);
            bits = static_cast<std::uint16_t>(bits & (bits - 1));
            cells.push_back({r, c});
        }
    }
    return cells;
}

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
    while (state.seatsTaken == AppConstants::passengerCount) {
        ++state.carIndex;
        state.seatsTaken = 0;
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
    state.lost = state.waitingCount >= waitingSlots;
}

SolverState SolverBoard::Tap(const SolverState& state, IntTuple cell) const {
    SolverState next = state;
    int index = CellIndex(cell);
    ColorName color;
    if (spawnerAt[index] != NoPiece) {
        const Spawner& spawner = spawners[spawnerAt[index]];
        int sent = SentFromSpawner(state, spawner);
        color = spawner.colors[sent];
        next.MarkSent(spawner.firstPassenger + sent);
        if (sent + 1 == static_cast<int>(spawner.colors.size())) {
            next.occupied.Clear(cell.Item1, cell.Item2);
        }
    } else {
        color = passengerColors[passengerAt[index]];
        next.MarkSent(passengerAt[index]);
        next.occupied.Clear(cell.Item1, cell.Item2);
    }
    ++next.taps;
    Board(next, color);
    return next;
}

std::int32_t SolverBoard::TapsNeededAtLeast(const SolverState& state) const {
    if (state.won) {
        return 0;
    }
    std::array<std::int32_t, ColorNameCount> seats{};
    for (std::size_t k = static_cast<std::size_t>(state.carIndex); k < cars.size(); ++k) {
        seats[static_cast<std::size_t>(cars[k])] += AppConstants::passengerCount;
    }
    seats[static_cast<std::size_t>(ActiveCarColor(state))] -= state.seatsTaken;
    std::int32_t needed = 0;
    for (std::size_t c = 0; c < seats.size(); ++c) {
        needed += std::max(0, seats[c] - static_cast<std::int32_t>(state.waiting[c]));
    }
    return std::max(needed, 1);
}

int SolverBoard::ClearingCost(const SolverState& state, int cell, ColorName color) const {
    if (!state.occupied.Test(cell / BoardMask::Size, cell % BoardMask::Size)) {
        return 0;
    }
    if (spawnerAt[cell] == NoPiece) {
        return passengerColors[passengerAt[cell]] == color ? 0 : 1;
    }
    const Spawner& spawner = spawners[spawnerAt[cell]];
    return static_cast<int>(std::count_if(spawner.colors.begin() + SentFromSpawner(state, spawner),
                                          spawner.colors.end(),
                                          [color](ColorName c) { return c != color; }));
}

bool SolverBoard::CanReachNextBoarding(const SolverState& state) const {
    if (state.won) {
        return true;
    }
    ColorName active = ActiveCarColor(state);
    int budget = waitingSlots - state.waitingCount;
    // Cheapest way (in passengers of other colours sent to the line) to make each cell tappable,
    // found bucket by bucket; only costs below the budget matter.
    constexpr int Unreached = 0x7fff;
    std::array<std::int16_t, 256> cost;
    cost.fill(Unreached);
    // A cell enters a bucket only when its cost drops to that bucket's, so once at most.
    std::array<std::array<std::int16_t, 256>, AppConstants::MaxWaitingSlots + 1> buckets;
    std::array<int, AppConstants::MaxWaitingSlots + 1> filled{};
    for (int c = 0; c < BoardMask::Size; ++c) {
        if (floor.Test(0, c)) {
            cost[c] = 0;
            buckets[0][filled[0]++] = static_cast<std::int16_t>(c);
        }
    }
    for (int level = 0; level < budget; ++level) {
        for (int i = 0; i < filled[level]; ++i) {
            int cell = buckets[level][i];
            if (cost[cell] != level) {
                continue;
            }
            IntTuple at{cell / BoardMask::Size, cell % BoardMask::Size};
            ColorName here = ColorAt(state, at);
            if (here == active) {
                return true;
            }
            if (here != ColorName::Null && spawnerAt[cell] != NoPiece) {
                const Spawner& spawner = spawners[spawnerAt[cell]];
                auto first = spawner.colors.begin() + SentFromSpawner(state, spawner);
                auto match = std::find(first, spawner.colors.end(), active);
                if (match != spawner.colors.end() && level + (match - first) < budget) {
                    return true;
                }
            }
            int through = level + ClearingCost(state, cell, active);
            if (through >= budget) {
                continue;
            }
            for (const auto& entry : AppConstants::Traversal) {
                int r = at.Item1 + entry.offset.Item1;
                int c = at.Item2 + entry.offset.Item2;
                if (r < 0 || c < 0 || r >= BoardMask::Size || c >= BoardMask::Size ||
                    !floor.Test(r, c)) {
                    continue;
                }
                int next = r * BoardMask::Size + c;
                if (through < cost[next]) {
                    cost[next] = static_cast<std::int16_t>(through);
                    buckets[through][filled[through]++] = static_cast<std::int16_t>(next);
                }
            }
        }
    }
    return false;
}
