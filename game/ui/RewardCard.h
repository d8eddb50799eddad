#pragma once

#include <string>

#include "engine/math/Vector.h"
#include "game/meta/RewardType.h"

namespace engine {
class Text;
class UIElement;
}  // namespace engine

// One card of the chest reward panel: what it is (coins, gems or a powerup) and "x250".
class RewardCard {
public:
    static constexpr engine::Vector2 Size{230.0f, 290.0f};

    // Makes the card under parent; a card of type Empty shows nothing and changes nothing.
    void SetVisuals(engine::UIElement& parent, RewardType type, int index, int amount,
                    engine::Vector2 position);
    void Destroy();

    RewardType GetType() const { return type; }
    int GetIndex() const { return index; }
    std::string GetText() const;
    engine::UIElement* GetRoot() const { return root; }

private:
    RewardType type = RewardType::Empty;
    int index = 0;
    engine::UIElement* root = nullptr;
    engine::Text* rewardTMP = nullptr;
};
