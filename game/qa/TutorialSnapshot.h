#pragma once

#include <nlohmann/json.hpp>

class GameManager;

// The snapshot's "tutorial" member: which guided overlay runs and where it stands, the first
// level's passengers still to send, the words on screen, the last wrong-tap code, and whether
// the overlay, the hand and the holes show (the holes' boxes in screen pixels).
class TutorialSnapshot {
public:
    static nlohmann::json Take(const GameManager& game);
};
