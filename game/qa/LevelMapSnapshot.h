#pragma once

#include <nlohmann/json.hpp>

class LevelScroller;

// The snapshot's "map" member: the selected level, how many levels are unlocked, each shown
// node's state and selection, whether drags move the map, and where the level camera is
// between its limits.
class LevelMapSnapshot {
public:
    static nlohmann::json Take(const LevelScroller& map);
};
