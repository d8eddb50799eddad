#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/board/BoardMask.h"
#include "game/board/ColorName.h"
#include "game/board/IntTuple.h"
#include "game/board/LevelConfig.h"
#include "game/board/SolverState.h"

// A level's rules as plain data, for playing it out fast without actors or timing: a tap sends
// a passenger with a free way out to the waiting line, passengers of the platform car's colour
// board, a full car makes room for the next, the last full car wins and a full line with nobody
// able to board loses.
class SolverBoard {
public:
    // Writes the level into a board exactly as the game does; none (and a message) when the
    // record cannot be written or is too large to play out.
    static std::optional<SolverBoard> Build(const LevelConfig& config, std::int32_t waitingSlots,
                                            std::string& error);

    SolverState Start() const { return start; }
    // Cells whose passenger a tap would send, row by row.
    std::vector<IntTuple> MovableCells(const SolverState& state) const;
    BoardMask MovableMask(const SolverState& state) const;
    // The same, and of them the passengers (spawners aside) whose leaving can never make
    // another cell movable: two of those of one colour are interchangeable.
    BoardMask MovableMask(const SolverState& state, BoardMask& openingNothing) const;
    // The colour a tap on the cell would send, Null when nobody stands there.
    ColorName ColorAt(const SolverState& state, IntTuple cell) const;
    // Sends the passenger on the cell (which must be movable) and settles the line and cars.
    SolverState Tap(const SolverState& state, IntTuple cell) const;
    // The key the state would have after the tap, without playing it.
    std::array<std::uint64_t, 2> KeyAfterTap(const SolverState& state, IntTuple cell) const;
    ColorName ActiveCarColor(const SolverState& state) const;
    // No later car has the platform car's colour.
    bool LastCarOfItsColor(const SolverState& state) const;
    // Taps still needed at the least: seats to fill that waiting passengers cannot fill.
    std::int32_t TapsNeededAtLeast(const SolverState& state) const;
    // False when the line must fill before the platform car can: fewer of the passengers of its
    // colour than it has seats left can each be reached past fewer passengers of other colours
    // than the free slots can take. Such a state can never be won.
    bool CanFillPlatformCar(const SolverState& state) const;
    // The same for every car from the platform car to lastCar (at most the last car) at once:
    // the passengers of their colours, less those waiting, must each be reachable past fewer
    // passengers of the other colours than the slots those others leave free.
    bool CanFillCarsThrough(const SolverState& state, std::int32_t lastCar) const;

    int PassengerCount() const { return passengerCount; }
    // Every colour brings exactly three passengers per car of that colour, so every win sends
    // every passenger.
    bool Balanced() const { return balanced; }
    const std::vector<ColorName>& Cars() const { return cars; }
    std::int32_t WaitingSlots() const { return waitingSlots; }

private:
    struct Spawner {
        IntTuple cell;
        int firstPassenger = 0;
        std::vector<ColorName> colors;
    };
    static constexpr std::int16_t NoPiece = -1;

    int SentFromSpawner(const SolverState& state, const Spawner& spawner) const;
    // The passenger a tap on the (movable) cell sends.
    int PassengerSentFrom(const SolverState& state, int cell) const;
    void Send(SolverState& state, int passenger) const;
    void Board(SolverState& state, ColorName color) const;
    // Of the spawners' passengers of the wanted colours (a bit per colour), how many of each
    // can be sent past fewer other passengers than the budget, given when each spawner became
    // tappable (-1: never); added to reached.
    void SpawnedWithinBudget(const SolverState& state, std::uint32_t wanted, int budget,
                             const std::array<std::int8_t, 256>& tappableAt,
                             std::array<int, ColorNameCount>& reached) const;

    BoardMask floor;
    BoardMask exitRow;
    BoardMask spawnerCells;
    // Per colour: the cells of the starting passengers (spawners aside) of that colour.
    std::array<BoardMask, ColorNameCount> passengersOfColor;
    // Per passenger: what sending it changes in the state's key.
    std::vector<std::array<std::uint64_t, 2>> keyOfPassenger;
    // Per car index (and one past the last): seats of each colour from that car on.
    std::vector<std::array<std::int16_t, ColorNameCount>> seatsFrom;
    // Per cell: index of the starting passenger there, or NoPiece.
    std::array<std::int16_t, 256> passengerAt{};
    // Per cell: index into spawners, or NoPiece.
    std::array<std::int16_t, 256> spawnerAt{};
    std::vector<ColorName> passengerColors;
    std::vector<Spawner> spawners;
    std::vector<ColorName> cars;
    std::vector<bool> lastOfItsColor;
    std::int32_t waitingSlots = 0;
    int passengerCount = 0;
    bool balanced = false;
    SolverState start;
};
