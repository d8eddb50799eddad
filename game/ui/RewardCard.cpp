/*
 * Builds a card from a coloured box, an icon chosen by reward type and an amount label, and keeps
 * plain pointers to the box and the label. Destroy removes the card and clears both pointers,
 * after which GetText gives an empty string. Call Destroy before using SetVisuals again: the
 * pointers are simply overwritten, and the earlier card would stay under its parent.
 */
#include "game/ui/RewardCard.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/Powerup.h"
#include "game/ui/IconPainter.h"

namespace {
engine::Color Background(RewardType type) {
    switch (type) {
        case RewardType::Gems:
            return {0.78f, 0.93f, 0.98f};
        case RewardType::Powerup:
            return {0.86f, 0.9f, 0.99f};
        case RewardType::BasicCurrency:
        case RewardType::Empty:
            break;
    }
    // The colour for coins. Empty lands here only to give the function a result, since SetVisuals
    // returns before asking for it.
    return {1.0f, 0.93f, 0.72f};
}

void Gem(engine::UIElement& parent, float size) {
    auto& gem = IconPainter::Box(parent, "Gem", {0.0f, 40.0f}, {size, size}, size * 0.2f,
                                 engine::Color(0.3f, 0.85f, 0.95f));
    // The turned square reads as a diamond, and the shine is its child, so it turns along.
    gem.SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
    IconPainter::Box(gem, "Shine", {-size * 0.18f, size * 0.18f}, {size * 0.36f, size * 0.36f},
                     size * 0.08f, engine::Color(0.85f, 1.0f, 1.0f));
}
}  // namespace

void RewardCard::SetVisuals(engine::UIElement& parent, RewardType rewardType, int typeIndex,
                            int amount, engine::Vector2 position) {
    if (rewardType == RewardType::Empty) {
        return;
    }
    type = rewardType;
    // Coins and gems store 0 whatever the caller passes. For a powerup the index is cast to
    // Powerup below, so it must be a value of that enum.
    index = rewardType == RewardType::Powerup ? typeIndex : 0;
    auto& card = IconPainter::Box(parent, "RewardCard", position, Size, 36.0f, Background(type));
    root = &card;
    switch (type) {
        case RewardType::BasicCurrency:
            IconPainter::Coin(card, "Coin", {0.0f, 40.0f}, 130.0f);
            break;
        case RewardType::Gems:
            Gem(card, 96.0f);
            break;
        case RewardType::Powerup:
            IconPainter::PowerupIcon(card, "Powerup", static_cast<Powerup>(index), {0.0f, 40.0f},
                                     140.0f);
            break;
        case RewardType::Empty:
            break;
    }
    // The label's centre is at -145 + 50 = -95, so its 80 units of height end 10 above the card's
    // lower edge.
    rewardTMP = &IconPainter::Label(card, "Amount", "x" + std::to_string(amount),
                                    {0.0f, -Size.y * 0.5f + 50.0f}, {Size.x, 80.0f}, 56.0f,
                                    IconPainter::Ink);
}

void RewardCard::Destroy() {
    if (root) {
        root->Destroy();
    }
    root = nullptr;
    rewardTMP = nullptr;
}

std::string RewardCard::GetText() const {
    return rewardTMP ? rewardTMP->text() : std::string();
}
