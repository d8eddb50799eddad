#pragma once

#include <nlohmann/json.hpp>

class GameManager;

// The snapshot's "chests" member: each slot (kind, state, seconds left on the chest clock and,
// once the interface is up, the face, countdown text and bar), the inventory, the chest prompt,
// the reward panel with its cards and the loot waiting to be claimed.
class ChestsSnapshot {
public:
    static nlohmann::json Take(const GameManager& game);
};
