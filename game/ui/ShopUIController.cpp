/*
 * Builds the shop's two panels and tabs, fills them with skin cards, and carries out the equip and
 * purchase requests that the cards pass back. Awake has to build the panels before
 * InitializeSkinShop runs, because cards are parented to them. activeCategory decides which panel
 * is on screen, which tab is lit and which cards pop in. SwitchPanel changes it, slides both
 * panels and schedules PopulateSkinCards; switcherooTween blocks further switches until the slide
 * ends. New cards are transparent until PopulateSkinCards is called. Saved skin state goes through
 * PlayerPrefsManager, and equippedCard points into cards without owning anything.
 */
#include "game/ui/ShopUIController.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/flow/GameManager.h"
#include "game/persistence/HeldWrites.h"
#include "game/persistence/PlayerPrefsManager.h"
#include "game/ui/IconPainter.h"
#include "game/ui/MenuPainter.h"

namespace {

constexpr engine::Vector3 scaleVector{1.1f, 1.1f, 1.0f};
constexpr engine::Ease switchEase = engine::Ease::InOutCubic;
constexpr engine::Ease buttonSwitchEase = engine::Ease::OutBack;
constexpr float TabY = -392.0f;
constexpr engine::Vector2 TabSize{400.0f, 110.0f};
constexpr float CardColumnX = 240.0f;
constexpr float CardTopY = 230.0f;
constexpr float CardRowSpacing = 490.0f;

const engine::Color TabColor(0.16f, 0.2f, 0.32f);
const engine::Color TabHighlight(0.27f, 0.6f, 0.9f);

// A null panel is skipped, so SetPosition can run when no page was given.
void Place(engine::UIElement* panel, engine::Vector2 min, engine::Vector2 max) {
    if (panel) {
        panel->SetOffsetMin(min);
        panel->SetOffsetMax(max);
    }
}

// Two cards a row from the top; a row with one card centres it.
engine::Vector2 CardPosition(std::size_t index, std::size_t count) {
    // With five cards, index 3 is in row 1 at x 240, y 230 - 490 = -260. Index 4 is in row 2 with
    // one card left, so it sits at x 0, y 230 - 980 = -750.
    const std::size_t row = index / 2;
    // The subtraction is unsigned, so index must stay below count; otherwise it could wrap round
    // to a huge number.
    const std::size_t inRow = count - row * 2 >= 2 ? 2 : 1;
    const float x = inRow == 1 ? 0.0f : (index % 2 == 0 ? -CardColumnX : CardColumnX);
    return {x, CardTopY - CardRowSpacing * static_cast<float>(row)};
}

}  // namespace

ShopUIController::ShopUIController(std::vector<SkinCardData> cardData, engine::UIElement* page)
    : cardData(std::move(cardData)), shopPage(page) {}

ShopUIController::~ShopUIController() = default;

// Without a page nothing is built and the panel and tab pointers stay null, which is what the
// later methods test for.
void ShopUIController::Awake() {
    if (!shopPage) {
        return;
    }
    premiumShopPanel = &BuildPanel(*shopPage, "premiumShopPanel");
    skinShopPanel = &BuildPanel(*shopPage, "skinShopPanel");
    BuildTabs(*shopPage);
}

void ShopUIController::Start() {
    InitializeSkinShop();
}

// Cards that already exist get their listeners back here, while cards built later get theirs in
// InitializeSkinShop. The panels snap to the places activeCategory calls for, and only the tabs
// animate.
void ShopUIController::OnEnable() {
    if (skinsShopButton) {
        skinsTabConnection = skinsShopButton->button()->OnClick.Subscribe(
            Watch(), [this] { OnSkinButtonListener(); });
        premiumTabConnection = premiumShopButton->button()->OnClick.Subscribe(
            Watch(), [this] { OnPremiumButtonListener(); });
    }
    for (const auto& card : cards) {
        card->AddListeners();
    }
    SetPosition();
    HandleButtonAnimation();
}

void ShopUIController::OnDisable() {
    skinsTabConnection = {};
    premiumTabConnection = {};
    for (const auto& card : cards) {
        RemoveCardListeners(*card);
    }
}

engine::UIElement& ShopUIController::BuildPanel(engine::UIElement& page, const char* name) {
    auto& panel = page.CreateChild(name);
    panel.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // InitializeSkinShop looks this child up by name and uses the result unchecked, so the two
    // names must match. Its centre anchor is the origin for CardPosition.
    panel.CreateChild("Cards").SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    return panel;
}

void ShopUIController::BuildTabs(engine::UIElement& page) {
    // The tab centres lie at -232 and 232 (400 * 0.58), which leaves a gap of 64 between the two
    // 400-wide tabs.
    premiumShopButton = &BuildTab(page, "premiumShopButton", "Premium", -TabSize.x * 0.58f,
                                  ShopCategory::Premium, premiumShopActiveImage);
    skinsShopButton = &BuildTab(page, "skinsShopButton", "Skins", TabSize.x * 0.58f,
                                ShopCategory::Skins, skinShopActiveImage);
}

engine::Image& ShopUIController::BuildTab(engine::UIElement& page, const char* name,
                                          const char* label, float x, ShopCategory category,
                                          engine::Image*& highlight) {
    engine::Image& tab = MenuPainter::Button(page, name, {x, TabY}, TabSize, TabColor);
    tab.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    // The highlight covers the whole tab and is created before the label. Its pointer goes back
    // through the reference parameter so HandleButtonAnimation can fade it.
    highlight =
        &IconPainter::Box(tab, "Active", {0.0f, 0.0f}, TabSize, TabSize.y * 0.25f, TabHighlight);
    highlight->SetAlpha(category == activeCategory ? 1.0f : 0.0f);
    IconPainter::Label(tab, "Label", label, {0.0f, 0.0f}, TabSize, 54.0f, engine::Color::White());
    return tab;
}

engine::UIElement* ShopUIController::GetPanel(ShopCategory category) const {
    return category == ShopCategory::Premium ? premiumShopPanel : skinShopPanel;
}

SkinCard* ShopUIController::FindCard(SkinType skin) const {
    for (const auto& card : cards) {
        if (card->GetSkinType() == skin) {
            return card.get();
        }
    }
    return nullptr;
}

// Can be called again to rebuild the shop: old cards are disconnected and destroyed before new
// ones are made from cardData.
void ShopUIController::InitializeSkinShop() {
    for (const auto& card : cards) {
        RemoveCardListeners(*card);
        card->Destroy();
    }
    cards.clear();
    // Cleared along with the cards, since HandlePreviousEquippedCard would otherwise follow a
    // pointer to a freed card.
    equippedCard = nullptr;
    const SkinType equipped = PlayerPrefsManager::GetEquippedSkin();
    std::size_t counts[2] = {0, 0};
    // Counting comes first because CardPosition needs the category's final total to know whether
    // the last row holds one card or two. The category value is the array index, so it must be 0
    // or 1.
    for (const SkinCardData& data : cardData) {
        ++counts[static_cast<std::size_t>(data.category)];
    }
    std::size_t placed[2] = {0, 0};
    for (const SkinCardData& data : cardData) {
        engine::UIElement* panel = GetPanel(data.category);
        if (!panel) {
            continue;
        }
        const auto slot = static_cast<std::size_t>(data.category);
        auto card = std::make_unique<SkinCard>(*panel->Find("Cards"), data,
                                               CardPosition(placed[slot]++, counts[slot]));
        SkinButtonState state = SkinButtonState::Locked;
        if (data.skinType == equipped) {
            // Matters when the list holds the equipped skin twice: the earlier card drops back to
            // Unlocked and the last one stays equipped.
            HandlePreviousEquippedCard();
            state = SkinButtonState::Equipped;
            // The pointer stays valid after the move into cards below, because moving a unique_ptr
            // does not move the card itself.
            equippedCard = card.get();
        } else if (data.unlockedByDefault) {
            PlayerPrefsManager::SetSkinUnlockedState(data.skinType, true);
            state = SkinButtonState::Unlocked;
        } else if (PlayerPrefsManager::GetSkinUnlockedState(data.skinType)) {
            state = SkinButtonState::Unlocked;
        }
        card->SetValues(this, data.skinType, state, data.price);
        card->SetOpacity(0.0f);
        card->UpdateUi();
        // While the shop is disabled the card is left unconnected, and the next OnEnable connects
        // it.
        if (isActiveAndEnabled()) {
            card->AddListeners();
        }
        cards.push_back(std::move(card));
    }
    hasInitialized = true;
}

// Leaves equippedCard pointing at the demoted card; both callers assign the new card afterwards.
void ShopUIController::HandlePreviousEquippedCard() {
    if (equippedCard) {
        equippedCard->SetState(SkinButtonState::Unlocked);
        equippedCard->UpdateUi();
    }
}

void ShopUIController::RemoveCardListeners(SkinCard& card) {
    card.RemoveListeners();
}

void ShopUIController::PopulateSkinCards() {
    // A direct call replaces the one still waiting from SwitchPanel, so the cards do not pop in
    // twice.
    popInDelay.Kill();
    std::size_t k = 0;
    for (const auto& card : cards) {
        const SkinCardData* data = nullptr;
        // A card is matched to its category through its skin type. The scan does not stop at a
        // hit, so the last entry with that type counts.
        for (const SkinCardData& entry : cardData) {
            data = entry.skinType == card->GetSkinType() ? &entry : data;
        }
        if (data && data->category == activeCategory) {
            // k advances only for cards of the active category, so they start at 0, 0.2 and 0.4
            // seconds with no gaps for the other panel's cards.
            card->PopIn(PopInSpacing * static_cast<float>(k++));
        }
    }
}

void ShopUIController::HideCards() {
    popInDelay.Kill();
    for (const auto& card : cards) {
        card->Hide();
    }
}

void ShopUIController::EquipSkin(SkinCard& card, SkinType skin) {
    // The old card is demoted before the new one is marked. In the reverse order, equipping the
    // card that is already equipped would leave it Unlocked.
    HandlePreviousEquippedCard();
    PlayerPrefsManager::EquipSkin(skin);
    card.SetState(SkinButtonState::Equipped);
    card.UpdateUi();
    equippedCard = &card;
}

// Does nothing without a game manager or when the balance check fails. A bought skin is unlocked
// but not equipped; that takes another press.
void ShopUIController::PurchaseSkin(SkinCard& card, SkinType skin, int price) {
    GameManager* game = GameManager::Existing();
    if (!game || !game->CheckBalance(price)) {
        return;
    }
    {
        // The inner block ends this object's life once both the coins and the unlock flag have
        // been changed, before the card is repainted.
        HeldWrites purchase;
        game->UpdateCoins(-price);
        PlayerPrefsManager::SetSkinUnlockedState(skin, true);
    }
    card.SetState(SkinButtonState::Unlocked);
    card.UpdateUi();
}

// Places both panels without animation. The hidden skins panel waits 1080 to the right and the
// hidden premium panel 1080 to the left, the same x values the slides end on.
void ShopUIController::SetPosition() {
    const bool skins = activeCategory == ShopCategory::Skins;
    Place(skinShopPanel, skins ? activeMin : skinShopMin, skins ? activeMax : skinShopMax);
    Place(premiumShopPanel, skins ? premiumShopMin : activeMin, skins ? premiumShopMax : activeMax);
}

// Moves only x and keeps the panel's current y. Both slides of a switch last equally long, so
// tracking the one marked last is enough for IsSwitching.
void ShopUIController::Slide(engine::UIElement& panel, float x, bool last) {
    engine::UIElement* moved = &panel;
    engine::TweenHandle slide =
        engine::Tween::To<float>(
            panel.Watch(), [moved] { return moved->anchoredPosition().x; },
            [moved](const float& v) {
                moved->SetAnchoredPosition({v, moved->anchoredPosition().y});
            },
            x, switchDuration)
            .SetEase(switchEase)
            .SetUpdate(engine::TimeKind::Real);
    if (last) {
        switcherooTween = slide.OnComplete([this] { switcherooTween = {}; });
    }
}

// Ignores a press during a slide or on the tab that is already active. Both panels travel the same
// way: to Skins, one goes from 1080 to 0 while the other goes from 0 to -1080.
void ShopUIController::SwitchPanel(ShopCategory category) {
    if (IsSwitching() || category == activeCategory) {
        return;
    }
    activeCategory = category;
    // Must come before the slides start, because HandleButtonAnimation returns early while
    // IsSwitching is true.
    HandleButtonAnimation();
    if (AudioManager::Exists()) {
        AudioManager::Instance()->PlaySound(SoundEffect::UiPanelSlide);
    }
    if (!skinShopPanel) {
        return;
    }
    if (category == ShopCategory::Skins) {
        Slide(*skinShopPanel, activeMin.x, false);
        Slide(*premiumShopPanel, premiumShopMin.x, true);
    } else {
        Slide(*premiumShopPanel, activeMin.x, false);
        Slide(*skinShopPanel, skinShopMin.x, true);
    }
    // Cards on both panels turn transparent as the slide begins. The new panel's cards start
    // popping in after 0.6 - 0.3 = 0.3 seconds, halfway through the slide.
    HideCards();
    popInDelay = engine::Tween::DelayedCall(
        Watch(), switchDuration - PopInLead, [this] { PopulateSkinCards(); },
        engine::TimeKind::Real);
}

void ShopUIController::HandleButtonAnimation() {
    if (IsSwitching() || !skinsShopButton) {
        return;
    }
    // Running tab tweens are stopped first so that old and new ones do not write the same scale
    // and alpha. The new ones start from wherever the old ones stopped.
    for (engine::TweenHandle& tween : tabTweens) {
        tween.Kill();
    }
    tabTweens.clear();
    const bool skins = activeCategory == ShopCategory::Skins;
    const std::pair<engine::Image*, engine::Image*> tabs[] = {
        {skinsShopButton, skinShopActiveImage}, {premiumShopButton, premiumShopActiveImage}};
    for (const auto& [tab, highlight] : tabs) {
        const bool active = (tab == skinsShopButton) == skins;
        const engine::Vector3 scale = active ? scaleVector : engine::Vector3(1.0f, 1.0f, 1.0f);
        // A plain pointer copy, because C++17 lambdas cannot capture a structured binding.
        engine::UIElement* scaled = tab;
        tabTweens.push_back(engine::Tween::To<engine::Vector3>(
                                tab->Watch(), [scaled] { return scaled->localScale(); },
                                [scaled](const engine::Vector3& v) { scaled->SetLocalScale(v); },
                                scale, switchDuration)
                                .SetEase(buttonSwitchEase)
                                .SetUpdate(engine::TimeKind::Real));
        // The scale's OutBack curve overshoots its target for a bounce, while the highlight uses
        // OutCubic, which keeps alpha between 0 and 1.
        engine::Image* image = highlight;
        tabTweens.push_back(engine::Tween::To<float>(
                                image->Watch(), [image] { return image->alpha(); },
                                [image](const float& a) { image->SetAlpha(a); },
                                active ? 1.0f : 0.0f, switchDuration)
                                .SetEase(engine::Ease::OutCubic)
                                .SetUpdate(engine::TimeKind::Real));
    }
}
