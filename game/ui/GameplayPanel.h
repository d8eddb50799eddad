#pragma once

#include <array>

#include "game/ads/screens/RewardedBadge.h"
#include "game/flow/Powerup.h"
#include "game/ui/PowerupButton.h"

namespace engine {
class Image;
class Text;
class UIElement;
}  // namespace engine

// The interface a player has around the board: the top bar with the coin and gem counters, and
// the gameplay panel with the level number, the restart button and the powerup bar. The game's
// interface builds it, and so does the editor's phone preview, so the two never drift apart.
// It only draws; who listens to the buttons is the builder's business.
class GameplayPanel {
public:
    // In play the gems take the place the menu gives the settings cog.
    static constexpr float GemsGroupShift = 131.0f;
    static constexpr std::array<const char*, PowerupCount> TileNames = {"passButton", "slotsButton",
                                                                        "swapButton"};

    struct Tile {
        engine::Image* button = nullptr;
        PowerupButton::Faces faces;
        engine::Text* countText = nullptr;
        engine::Text* priceText = nullptr;
        // The ad face's badge, whose icon shows whether a rewarded ad is ready.
        RewardedBadge adBadge;
    };

    // A child of the usable area held to its top edge.
    void BuildTopBar(engine::UIElement& usableArea);
    // A child of the usable area stretched over it; built shown.
    void BuildGamePanel(engine::UIElement& usableArea);
    void ShiftGemsForPlay();

    engine::UIElement* TopBar() const { return topBar; }
    engine::UIElement* CurrencyIcon() const { return currencyIcon; }
    engine::Text* CoinsText() const { return coinsText; }
    engine::UIElement* GemsGroup() const { return gemsGroup; }
    engine::Text* GemsText() const { return gemsText; }
    engine::UIElement* GamePanel() const { return gamePanel; }
    engine::Text* LevelNumberText() const { return levelNumberText; }
    engine::Image* RestartButton() const { return restartButton; }
    engine::UIElement* BottomButtons() const { return bottomButtons; }
    const Tile& GetTile(Powerup powerup) const { return tiles[static_cast<std::size_t>(powerup)]; }

private:
    void BuildPowerupBar(engine::UIElement& panel);

    engine::UIElement* topBar = nullptr;
    engine::UIElement* currencyIcon = nullptr;
    engine::Text* coinsText = nullptr;
    engine::UIElement* gemsGroup = nullptr;
    engine::Text* gemsText = nullptr;
    engine::UIElement* gamePanel = nullptr;
    engine::Text* levelNumberText = nullptr;
    engine::Image* restartButton = nullptr;
    engine::UIElement* bottomButtons = nullptr;
    std::array<Tile, PowerupCount> tiles;
};
