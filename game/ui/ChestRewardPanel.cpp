/*
 * Shows the loot of an opened chest as a row of cards and asks the GameManager to grant it when
 * the player claims. DisplayPanel rebuilds the cards, picks the matching chest picture and
 * registers with the back stack, so the back key and the claim button both end in DisablePanel.
 * The shown flag makes that closing step happen once per display. Build must run before the first
 * display.
 */
#include "game/ui/ChestRewardPanel.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/flow/GameManager.h"
#include "game/ui/ChestPainter.h"
#include "game/ui/IconPainter.h"
#include "game/ui/MenuPainter.h"

namespace {
constexpr float CardGap = 24.0f;

void Show(engine::UIElement* element, bool visible) {
    if (element) {
        element->SetActive(visible);
    }
}
}  // namespace

void ChestRewardPanel::Build(engine::UIElement& parent) {
    auto& dim = parent.CreateChild<engine::Image>("ChestRewardPanel");
    dim.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    dim.SetSizeDelta({0.0f, 0.0f});
    // The dimmed screen takes every tap, so nothing behind it is pressed meanwhile.
    dim.SetColor(engine::Color(0.05f, 0.04f, 0.12f, 0.9f));
    cardBGPanel = &dim;
    // The chests are children of the glow and share its centre, so moving the glow moves them too.
    auto& glow = ChestPainter::Glow(dim, "ChestGlow", {0.0f, 420.0f}, 620.0f);
    for (int k = 1; k < ChestTypeCount; ++k) {
        const auto type = static_cast<ChestType>(k);
        // Stored under the kind's numeric value, leaving entry 0 null. DisplayPanel relies on the
        // same numbering to choose which one to show.
        chests[static_cast<std::size_t>(k)] = &ChestPainter::Chest(
            glow, "Chest" + ChestTypeName(type), type, {0.0f, 0.0f}, 400.0f, true);
    }
    IconPainter::Label(dim, "Title", "You got", {0.0f, 90.0f}, {900.0f, 120.0f}, 90.0f,
                       engine::Color::White())
        .SetOutline(engine::Color(0.0f, 0.0f, 0.0f, 0.4f), 5.0f);
    cardParent = &dim.CreateChild("Cards");
    cardParent->SetAnchoredPosition({0.0f, -160.0f});
    auto& claim = MenuPainter::Button(dim, "ChestRewardClaimButton", {0.0f, -520.0f},
                                      {560.0f, 180.0f}, MenuPainter::Green);
    IconPainter::Label(claim, "Label", "Claim", {0.0f, 0.0f}, {560.0f, 180.0f}, 72.0f,
                       engine::Color::White())
        .SetOutline(engine::Color(0.16f, 0.45f, 0.16f), 4.0f);
    claim.button()->OnClick.Subscribe(owner, [this] {
        if (AudioManager::Exists()) {
            AudioManager::Instance()->PlayUIGenericClick();
        }
        DisablePanel();
    });
    claimButton = &claim;
    Show(cardBGPanel, false);
}

void ChestRewardPanel::DisplayPanel(const ChestLoot& loot, ChestType type, bool /*shouldAnimate*/) {
    if (!cardBGPanel) {
        engine::Log::Error("Config file not assigned, cannot display the obtained rewards");
        return;
    }
    // Cards of an earlier display go first, otherwise the new ones would be added to the old row.
    ClearCards();
    obtainedLoot = loot;
    for (std::size_t k = 1; k < chests.size(); ++k) {
        Show(chests[k], static_cast<int>(k) == static_cast<int>(type));
    }
    if (loot.coins > 0) {
        CreateRewardCard(RewardType::BasicCurrency, 0, loot.coins);
    }
    if (loot.gems > 0) {
        CreateRewardCard(RewardType::Gems, 0, loot.gems);
    }
    // Only powerups with a count above zero get a card, so the row has no blanks. The loop index
    // is passed on to tell the card which powerup it shows.
    for (int p = 0; p < PowerupCount; ++p) {
        const int count = loot.powerupCount[static_cast<std::size_t>(p)];
        if (count > 0) {
            CreateRewardCard(RewardType::Powerup, p, count);
        }
    }
    LayOutCards();
    cardBGPanel->SetAsLastSibling();
    Show(cardBGPanel, true);
    shown = true;
    // backEntry starts at 0, an id the stack never hands out, so the first display pushes an
    // entry. Displaying again while open keeps the existing entry, and one back press still closes
    // the panel.
    if (!backStack.IsOpen(backEntry)) {
        backEntry = backStack.Push(owner, [this] { DisablePanel(); });
    }
    if (AudioManager::Exists()) {
        AudioManager::Instance()->PlaySound(SoundEffect::RewardsObtained);
    }
}

void ChestRewardPanel::CreateRewardCard(RewardType type, int typeIndex, int amount) {
    if (!cardParent || type == RewardType::Empty) {
        return;
    }
    RewardCard card;
    // The position is a placeholder: LayOutCards sets the real one once the number of cards is
    // known.
    card.SetVisuals(*cardParent, type, typeIndex, amount, {0.0f, 0.0f});
    cards.push_back(card);
}

// The row is centred, whatever the number of cards.
void ChestRewardPanel::LayOutCards() {
    // Step is the distance between card centres. Three cards land at -step, 0 and step; two land
    // at minus and plus half a step. With no cards the loop does nothing.
    const float step = RewardCard::Size.x + CardGap;
    const float first = -0.5f * step * static_cast<float>(cards.size() - 1);
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (engine::UIElement* root = cards[i].GetRoot()) {
            root->SetAnchoredPosition({first + step * static_cast<float>(i), 0.0f});
        }
    }
}

void ChestRewardPanel::ClearCards() {
    for (RewardCard& card : cards) {
        // Destroy has to come before clear(), which leaves no card to call it on.
        card.Destroy();
    }
    cards.clear();
}

void ChestRewardPanel::DisablePanel() {
    // Stops a repeated call from granting the same loot twice.
    if (!shown) {
        return;
    }
    shown = false;
    // After a back press CloseTop has already taken the entry off and this finds nothing; after
    // the claim button it is what removes the entry.
    backStack.Remove(backEntry);
    ClearCards();
    obtainedLoot = ChestLoot(0);
    Show(cardBGPanel, false);
    // Runs last, when the panel is hidden and its loot reset, so GrantRewards gets nothing from
    // here and may display the panel again without this method undoing it.
    GameManager::Instance()->GrantRewards();
}
