#pragma once

#include <nlohmann/json.hpp>

class GameManager;

// The snapshot's "shop" member: the stored equipped and owned skins, the coins as stored and as
// the counter shows them, the skin each car of the scene wears and, once the shop page is built,
// its category and every card's face.
class ShopSnapshot {
public:
    static nlohmann::json Take(const GameManager& game);
};
