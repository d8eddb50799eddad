#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/core/LifeToken.h"
#include "game/flow/ChestLoot.h"
#include "game/flow/ChestType.h"
#include "game/ui/BackStack.h"
#include "game/ui/RewardCard.h"

namespace engine {
class UIElement;
}  // namespace engine

// What an opened chest gave: the open chest over a glow and a row of cards, coins first, then
// gems, then each powerup in order. Claiming (the button or the back key) credits the loot.
class ChestRewardPanel {
public:
    ChestRewardPanel(BackStack& backStack, engine::LifeWatch owner)
        : backStack(backStack), owner(std::move(owner)) {}

    void Build(engine::UIElement& parent);
    void DisplayPanel(const ChestLoot& loot, ChestType type, bool shouldAnimate);
    void DisablePanel();
    void ClearCards();
    void CreateRewardCard(RewardType type, int typeIndex, int amount);

    bool IsShown() const { return shown; }
    const std::vector<RewardCard>& GetCards() const { return cards; }
    const ChestLoot& GetObtainedLoot() const { return obtainedLoot; }
    engine::UIElement* GetClaimButton() const { return claimButton; }

private:
    void LayOutCards();

    BackStack& backStack;
    engine::LifeWatch owner;
    engine::UIElement* cardBGPanel = nullptr;
    engine::UIElement* cardParent = nullptr;
    engine::UIElement* claimButton = nullptr;
    std::array<engine::UIElement*, 4> chests{};
    std::vector<RewardCard> cards;
    ChestLoot obtainedLoot;
    bool shown = false;
    BackStack::EntryId backEntry = 0;
};
