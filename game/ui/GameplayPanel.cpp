/*
 * Builds the interface around the board as a tree of elements under a usable area passed in by the
 * caller, and keeps pointers to the parts that others fill, move or listen to. BuildTopBar makes
 * the counters; BuildGamePanel makes the level pill and restart button and then calls
 * BuildPowerupBar for the tiles. ShiftGemsForPlay has something to move only after BuildTopBar. A
 * tile's index is also its Powerup value, so TileNames, the level gates and the enum must keep one
 * order.
 */
#include "game/ui/GameplayPanel.h"

#include <string>

#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/AppConstants.h"
#include "game/ui/GameplayLayout.h"
#include "game/ui/IconPainter.h"
#include "game/ui/MenuPainter.h"

namespace {
const engine::Color Pill(0.25f, 0.22f, 0.2f, 0.85f);
}  // namespace

// Each counter is a dark pill with its icon at the left end; the coin icon is where the
// reward's coins fly to.
void GameplayPanel::BuildTopBar(engine::UIElement& usableArea) {
    topBar = &usableArea.CreateChild("TopBar");
    // Anchored along the whole top edge, the bar takes its parent's width, and the zero in the
    // size delta adds nothing to it. The pivot on the top edge makes the height grow downwards.
    topBar->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    topBar->SetPivot({0.5f, 1.0f});
    topBar->SetSizeDelta({0.0f, GameplayLayout::TopBarHeight});
    auto& coins =
        IconPainter::Box(*topBar, "CoinsGroup", {-250.0f, -10.0f}, {330.0f, 96.0f}, 48.0f, Pill);
    currencyIcon = &IconPainter::Coin(coins, "CoinIcon", {-135.0f, 0.0f}, 100.0f);
    coinsText = &IconPainter::Label(coins, "Coins", "", {30.0f, 0.0f}, {250.0f, 96.0f}, 56.0f,
                                    engine::Color::White());
    gemsGroup =
        &IconPainter::Box(*topBar, "GemsGroup", {150.0f, -10.0f}, {260.0f, 96.0f}, 48.0f, Pill);
    // The gem is a square turned by 45 degrees. Its diagonal is about 82 units, so it still fits
    // the 96-unit pill. The shine is its child and turns with it.
    auto& gem = IconPainter::Box(*gemsGroup, "GemIcon", {-86.0f, 0.0f}, {58.0f, 58.0f}, 12.0f,
                                 engine::Color(0.3f, 0.85f, 0.95f));
    gem.SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
    IconPainter::Box(gem, "Shine", {-10.0f, 10.0f}, {22.0f, 22.0f}, 5.0f,
                     engine::Color(0.85f, 1.0f, 1.0f));
    gemsText = &IconPainter::Label(*gemsGroup, "Gems", "", {30.0f, 0.0f}, {190.0f, 96.0f}, 56.0f,
                                   engine::Color::White());
}

void GameplayPanel::BuildGamePanel(engine::UIElement& usableArea) {
    gamePanel = &usableArea.CreateChild("GamePanel");
    gamePanel->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    gamePanel->SetSizeDelta({0.0f, 0.0f});
    // Held to the top, so a tall screen never lowers it onto the cars, and on a dark pill, so
    // the number reads over the white canopy behind it.
    auto& levelPill =
        IconPainter::Box(*gamePanel, "LevelPill", {0.0f, -200.0f}, {260.0f, 100.0f}, 50.0f, Pill);
    // Box only sets the position, so with these anchors it counts from the top edge: the pill's
    // centre is 200 units down and its top 150, just clear of the 140-unit top bar.
    levelPill.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    levelNumberText = &IconPainter::Label(levelPill, "LevelNumber", "", {0.0f, 0.0f},
                                          {260.0f, 100.0f}, 60.0f, engine::Color::White());
    restartButton = &MenuPainter::Button(*gamePanel, "Gameplay_ReloadLevel", {-110.0f, -260.0f},
                                         {140.0f, 140.0f}, engine::Color(0.98f, 0.62f, 0.23f));
    restartButton->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    IconPainter::Label(*restartButton, "Glyph", "\u21BB", {0.0f, 4.0f}, {140.0f, 140.0f}, 90.0f,
                       engine::Color::White());
    BuildPowerupBar(*gamePanel);
}

// Three round-cornered tiles along the bottom edge, each with its faces and a badge at its foot,
// inside the strip the board is framed above.
void GameplayPanel::BuildPowerupBar(engine::UIElement& panel) {
    // A tile centred 136 units up reaches from 41 to 231, inside the 240-unit bar. Its badge,
    // centred on the tile's lower edge and 76 high, ends 3 units above the bottom of the bar.
    constexpr float tile = 190.0f;
    const engine::Color tileColor(0.99f, 0.96f, 0.9f);
    const engine::Color badgeColor(0.25f, 0.22f, 0.2f, 0.92f);
    bottomButtons = &panel.CreateChild("BottomButtons");
    bottomButtons->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    bottomButtons->SetPivot({0.5f, 0.0f});
    bottomButtons->SetSizeDelta({0.0f, GameplayLayout::PowerupBarHeight});
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        Tile& entry = tiles[i];
        // The offsets come out as -260, 0 and 260, which leaves 70 units between tiles 190 wide.
        auto& tileImage = MenuPainter::Button(*bottomButtons, TileNames[i],
                                              {-260.0f + 260.0f * static_cast<float>(i), 136.0f},
                                              {tile, tile}, tileColor);
        tileImage.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
        tileImage.SetCornerRadius(48.0f);
        entry.button = &tileImage;

        // Lock, icon and badge are siblings filling one tile, and later ones draw over earlier
        // ones. No face is hidden here; the pointers in faces let them be switched as groups.
        auto& lock = tileImage.CreateChild("Lock");
        lock.SetSizeDelta({tile, tile});
        auto& shade = IconPainter::Box(lock, "Shade", {0.0f, 0.0f}, {tile, tile}, 48.0f,
                                       engine::Color(0.36f, 0.38f, 0.44f));
        IconPainter::Padlock(shade, "Padlock", {0.0f, 22.0f}, 100.0f);
        IconPainter::Label(shade, "Gate",
                           "Level " + std::to_string(AppConstants::DefaultPowerupLevelGates[i]),
                           {0.0f, -52.0f}, {tile, 50.0f}, 36.0f, engine::Color::White());
        entry.faces.lockGroupTransform = &lock;

        auto& icon = tileImage.CreateChild("Icon");
        icon.SetSizeDelta({tile, tile});
        IconPainter::PowerupIcon(icon, "Picture", static_cast<Powerup>(i), {0.0f, 14.0f}, 140.0f);
        entry.faces.powerupButtonGroupTransform = &icon;

        auto& frame = IconPainter::Box(tileImage, "Badge", {0.0f, -tile * 0.5f},
                                       {tile * 0.86f, 76.0f}, 38.0f, badgeColor);
        entry.faces.priceGroupTransform = &frame;
        entry.countText = &IconPainter::Label(frame, "Count", "0", {0.0f, 0.0f},
                                              {tile * 0.86f, 76.0f}, 48.0f, engine::Color::White());
        entry.priceText = &IconPainter::Label(frame, "Price", "0", {22.0f, 0.0f},
                                              {tile * 0.6f, 76.0f}, 44.0f, engine::Color::White());
        // The coin hangs on the price text, so it shows, hides and moves with it. Its centre lands
        // at 22 - 78 = -56 in the badge and its left edge at -81, just inside the badge's half
        // width of 81.7.
        IconPainter::Coin(*entry.priceText, "Coin", {-78.0f, 0.0f}, 50.0f);
        entry.faces.quantityTMP = entry.countText;
        entry.faces.priceTMP = entry.priceText;
        entry.adBadge = RewardedBadge::Paint(frame, {0.0f, 0.0f}, {tile * 0.74f, 62.0f});
        entry.faces.adGroupTransform = entry.adBadge.badge;
    }
}

// Moves the gems relative to where they are, so each call adds another 131 units. One call takes
// the group's centre from 150 to 281.
void GameplayPanel::ShiftGemsForPlay() {
    if (gemsGroup) {
        const engine::Vector2 position = gemsGroup->anchoredPosition();
        gemsGroup->SetAnchoredPosition({position.x + GemsGroupShift, position.y});
    }
}
