#pragma once

#include <string>

#include <nlohmann/json.hpp>

// The state of the running game as one JSON object, for QA dumps and checks: frame and time,
// the level and its board, the waiting line, the car queue, the economy, the input gate and
// every stored preference.
class GameSnapshot {
public:
    static nlohmann::json Take();
    // The value at a dotted path ("board.cells.12.color"; numbers index lists), or null with
    // the reason in error when the path leads nowhere.
    static const nlohmann::json* Find(const nlohmann::json& snapshot, const std::string& path,
                                      std::string& error);
};
