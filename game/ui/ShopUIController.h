#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector.h"
#include "engine/tween/TweenHandle.h"
#include "game/meta/ShopCategory.h"
#include "game/meta/SkinCardData.h"
#include "game/ui/SkinCard.h"

namespace engine {
class Image;
class UIElement;
}  // namespace engine

// The menu's shop page: two tabs (Premium, Skins), each with its sliding panel of skin cards.
// It builds the cards from the skin list on its first frame, pops them in one after another,
// buys skins with coins and equips them for the cars of every level started afterwards.
class ShopUIController : public engine::Behaviour {
public:
    static constexpr float PopInSpacing = 0.2f;
    static constexpr float PopInFadeSeconds = 0.3f;
    static constexpr float PopInScaleSeconds = 0.4f;
    static constexpr float PopInStartScale = 1.5f;
    static constexpr float switchDuration = 0.6f;
    // The pop-in of a switch to a panel starts this long before the slide ends.
    static constexpr float PopInLead = 0.3f;
    static constexpr engine::Vector2 activeMin{0.0f, 222.0f};
    static constexpr engine::Vector2 activeMax{0.0f, -452.0f};
    static constexpr engine::Vector2 skinShopMin{1080.0f, 222.0f};
    static constexpr engine::Vector2 skinShopMax{1080.0f, -452.0f};
    static constexpr engine::Vector2 premiumShopMin{-1080.0f, 222.0f};
    static constexpr engine::Vector2 premiumShopMax{-1080.0f, -452.0f};

    // page is the menu's shop page the shop draws on; without one (no interface) it stays empty.
    ShopUIController(std::vector<SkinCardData> cardData, engine::UIElement* page);
    ~ShopUIController() override;

    void InitializeSkinShop();
    void PopulateSkinCards();
    void HideCards();
    void SwitchPanel(ShopCategory category);
    void OnSkinButtonListener() { SwitchPanel(ShopCategory::Skins); }
    void OnPremiumButtonListener() { SwitchPanel(ShopCategory::Premium); }
    void EquipSkin(SkinCard& card, SkinType skin);
    void PurchaseSkin(SkinCard& card, SkinType skin, int price);
    void HandlePreviousEquippedCard();
    void RemoveCardListeners(SkinCard& card);
    void SetPosition();
    void HandleButtonAnimation();

    bool HasInitialized() const { return hasInitialized; }
    ShopCategory GetActiveCategory() const { return activeCategory; }
    bool IsSwitching() const { return switcherooTween.IsActive(); }
    const std::vector<std::unique_ptr<SkinCard>>& GetCards() const { return cards; }
    SkinCard* GetEquippedCard() const { return equippedCard; }
    SkinCard* FindCard(SkinType skin) const;
    engine::UIElement* GetPanel(ShopCategory category) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void BuildTabs(engine::UIElement& page);
    engine::Image& BuildTab(engine::UIElement& page, const char* name, const char* label, float x,
                            ShopCategory category, engine::Image*& highlight);
    engine::UIElement& BuildPanel(engine::UIElement& page, const char* name);
    void PopIn(SkinCard& card, float delay);
    void Slide(engine::UIElement& panel, float x, bool last);

    std::vector<SkinCardData> cardData;
    engine::UIElement* shopPage = nullptr;
    ShopCategory activeCategory = ShopCategory::Skins;
    engine::Image* skinsShopButton = nullptr;
    engine::Image* premiumShopButton = nullptr;
    engine::Image* skinShopActiveImage = nullptr;
    engine::Image* premiumShopActiveImage = nullptr;
    engine::UIElement* skinShopPanel = nullptr;
    engine::UIElement* premiumShopPanel = nullptr;
    bool hasInitialized = false;
    engine::TweenHandle switcherooTween;
    engine::TweenHandle popInDelay;
    std::vector<engine::TweenHandle> tabTweens;
    std::vector<std::unique_ptr<SkinCard>> cards;
    SkinCard* equippedCard = nullptr;
    engine::ScopedConnection skinsTabConnection;
    engine::ScopedConnection premiumTabConnection;
};
