#pragma once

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
    // The colour a tap on the cell would send, Null when nobody stands there.
    ColorName ColorAt(const SolverState& state, IntTuple cell) const;
    // Sends the passenger on the cell (which must be movable) and settles the line and cars.
    SolverState Tap(const SolverState& state, IntTuple cell) const;
    ColorName ActiveCarColor(const SolverState& state) const;
    // No later car has the platform car's colour.
    bool LastCarOfItsColor(const SolverState& state) const;
    // Taps still needed at the least: seats to fill that waiting passengers cannot fill.
    std::int32_t TapsNeededAtLeast(const SolverState& state) const;
    // False when the line must fill before another passenger can board the platform car: every
    // way to a passenger of its colour is blocked by more passengers of other colours than the
    // free slots can take. Such a state can never be won.
    bool CanReachNextBoarding(const SolverState& state) const;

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
    // Passengers of other colours than the given one that must leave before the cell is empty.
    int ClearingCost(const SolverState& state, int cell, ColorName color) const;
    void Board(SolverState& state, ColorName color) const;

    BoardMask floor;
    BoardMask exitRow;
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
