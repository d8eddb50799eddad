#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/math/Vector.h"
#include "engine/tween/TweenHandle.h"
#include "game/flow/SkinType.h"
#include "game/meta/SkinButtonState.h"
#include "game/meta/SkinCardData.h"

namespace engine {
class Image;
class Text;
class UIElement;
}  // namespace engine
class ShopUIController;

// One skin of the shop: the car's picture and name, and a face per state. Locked shows a padlock
// over the picture and an orange button with the price; Unlocked a green "Equip" button; Equipped
// a green frame and a check mark instead of the button. The body and the button are named after
// the skin ("SkinCard_TheGoat", "SkinButton_TheGoat") so QA can press them.
class SkinCard {
public:
    static constexpr engine::Vector2 Size{460.0f, 470.0f};
    static constexpr float UnlockFadeSeconds = 0.2f;

    // Builds the card's elements under parent, centred at position.
    SkinCard(engine::UIElement& parent, const SkinCardData& data, engine::Vector2 position);
    SkinCard(const SkinCard&) = delete;
    SkinCard& operator=(const SkinCard&) = delete;
    ~SkinCard();

    void SetValues(ShopUIController* owner, SkinType skin, SkinButtonState state, int cost);
    // Stores the state only; UpdateUi shows it.
    void SetState(SkinButtonState state) { buttonState = state; }
    // Writes the name and the price.
    void SetData();
    void UpdateUi();
    void OnCardButtonClickListener();
    void OnLabelButtonClickListener();
    void AddListeners();
    void RemoveListeners();
    void Destroy();

    SkinType GetSkinType() const { return skinType; }
    SkinButtonState GetButtonState() const { return buttonState; }
    int GetPrice() const { return price; }
    const std::string& GetName() const { return fallbackLabel; }
    engine::UIElement& GetRoot() const { return *root; }
    engine::Image* GetCardButton() const { return cardButton; }
    engine::Image* GetNormalButton() const { return labelButton; }
    std::string GetPriceText() const;
    float GetOpacity() const;
    void SetOpacity(float alpha);
    bool IsCheckMarkShown() const;
    bool IsLockShown() const;
    bool IsButtonShown() const;
    bool IsPriceShown() const;
    float GetLockedButtonAlpha() const;
    float GetLockedFrameAlpha() const;
    // Hidden at once (see-through, scale 1.5), then after delay seconds of real time the pop-in
    // sound, a fade to opaque and a shrink to full size. A new call replaces a running one.
    void PopIn(float delay);
    // See-through at once, ending a running pop-in.
    void Hide();

private:
    SkinType skinType = SkinType::MatchBox;
    SkinButtonState buttonState = SkinButtonState::Locked;
    int price = 0;
    std::string fallbackLabel;
    ShopUIController* yourGrandfather = nullptr;

    engine::UIElement* root = nullptr;
    engine::Image* cardButton = nullptr;
    engine::Image* lockedCardFrameImage = nullptr;
    engine::Text* fallbackLabelTMP = nullptr;
    engine::UIElement* checkMarkImage = nullptr;
    engine::UIElement* lockPanel = nullptr;
    engine::Image* labelButton = nullptr;
    engine::Image* lockedButtonImage = nullptr;
    engine::Text* buttonLabelTMP = nullptr;
    engine::Text* buttonPriceTMP = nullptr;
    void StopPopIn();

    engine::TweenHandle lockedButtonFade;
    engine::TweenHandle popDelay;
    engine::TweenHandle popFade;
    engine::TweenHandle popScale;
    engine::ScopedConnection cardConnection;
    engine::ScopedConnection labelConnection;
};
