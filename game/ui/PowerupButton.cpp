#include "game/ui/PowerupButton.h"

#include "engine/ui/Button.h"
#include "game/audio/AudioManager.h"
#include "game/flow/GameManager.h"

engine::Event<Powerup> PowerupButton::OnPowerupPressed;

namespace {
void Show(const engine::Ref<engine::UIElement>& element, bool visible) {
    if (engine::UIElement* e = element.get()) {
        e->SetActive(visible);
    }
}
void Show(const engine::Ref<engine::Text>& text, bool visible) {
    if (engine::Text* t = text.get()) {
        t->SetActive(visible);
    }
}
}  // namespace

void PowerupButton::SetUp(Powerup power, engine::UIElement* buttonElement, const Faces& faces) {
    myPower = power;
    myButton = buttonElement;
    lockGroupTransform = faces.lockGroupTransform;
    powerupButtonGroupTransform = faces.powerupButtonGroupTransform;
    priceGroupTransform = faces.priceGroupTransform;
    quantityTMP = faces.quantityTMP;
    priceTMP = faces.priceTMP;
    adGroupTransform = faces.adGroupTransform;
    SetState(myState);
    if (isActiveAndEnabled()) {
        Subscribe();
    }
}

void PowerupButton::OnEnable() {
    Subscribe();
}

void PowerupButton::OnDisable() {
    clickConnection.Disconnect();
}

void PowerupButton::Subscribe() {
    engine::UIElement* element = myButton.get();
    if (element == nullptr) {
        return;
    }
    engine::Button& button = element->button() ? *element->button() : element->AddButton();
    clickConnection = button.OnClick.Subscribe(Watch(), [this] { PowerButtonClickListener(); });
}

void PowerupButton::SetState(PowerupButtonState state) {
    myState = state;
    if (state == PowerupButtonState::Locked) {
        Show(powerupButtonGroupTransform, false);
        Show(priceGroupTransform, false);
        Show(lockGroupTransform, true);
        return;
    }
    HandleCommonTransition();
    Show(quantityTMP, state == PowerupButtonState::Normal);
    Show(priceTMP, state == PowerupButtonState::Purchasable);
    Show(adGroupTransform, state == PowerupButtonState::Rewarded);
}

void PowerupButton::HandleCommonTransition() {
    Show(lockGroupTransform, false);
    Show(powerupButtonGroupTransform, true);
    Show(quantityTMP, false);
    Show(priceTMP, false);
    Show(adGroupTransform, false);
    Show(priceGroupTransform, true);
}

void PowerupButton::PowerButtonClickListener() {
    if (AudioManager::Exists()) {
        AudioManager::Instance()->PlayUIGenericClick();
    }
    GameManager* game = GameManager::Instance();
    switch (myState) {
        case PowerupButtonState::Rewarded:
            game->ShowRewardedPowerup(myPower);
            break;
        case PowerupButtonState::Purchasable:
            game->PurchasePowerup(myPower);
            break;
        case PowerupButtonState::Normal:
            game->PowerUpSelected(myPower);
            break;
        case PowerupButtonState::Locked:
            break;
    }
    OnPowerupPressed.Raise(myPower);
}
