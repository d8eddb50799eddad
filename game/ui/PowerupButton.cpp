/*
 * Keeps the picture and the click of one button tied to a single stored state. SetState saves the
 * state and passes it on to ShowFace, while a click reads the saved state back to choose which
 * request goes to GameManager. The click connection needs both an enabled component and a button
 * element, so whichever of SetUp and OnEnable comes second makes it, and OnDisable drops it.
 */
#include "game/ui/PowerupButton.h"

#include "engine/ui/Button.h"
#include "game/audio/AudioManager.h"
#include "game/flow/GameManager.h"

engine::Event<Powerup> PowerupButton::OnPowerupPressed;

namespace {
void Show(engine::UIElement* element, bool visible) {
    if (element) {
        element->SetActive(visible);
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
    // Applies the stored state again, so newly bound parts take the right face even if SetState
    // ran before SetUp.
    SetState(myState);
    // An OnEnable that ran before SetUp found no element and connected nothing, so the connection
    // is made here instead.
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
    // An element that already has a Button keeps it, so enabling again after a disable does not
    // add a second one.
    engine::Button& button = element->button() ? *element->button() : element->AddButton();
    clickConnection = button.OnClick.Subscribe(Watch(), [this] { PowerButtonClickListener(); });
}

void PowerupButton::SetState(PowerupButtonState state) {
    myState = state;
    Faces faces;
    faces.lockGroupTransform = lockGroupTransform.get();
    faces.powerupButtonGroupTransform = powerupButtonGroupTransform.get();
    faces.priceGroupTransform = priceGroupTransform.get();
    faces.quantityTMP = quantityTMP.get();
    faces.priceTMP = priceTMP.get();
    faces.adGroupTransform = adGroupTransform.get();
    ShowFace(faces, state);
}

void PowerupButton::ShowFace(const Faces& faces, PowerupButtonState state) {
    const bool locked = state == PowerupButtonState::Locked;
    Show(faces.lockGroupTransform, locked);
    // The three unlocked states share the button and price groups and differ in exactly one part:
    // Normal adds the count, Purchasable the price, Rewarded the ad badge.
    Show(faces.powerupButtonGroupTransform, !locked);
    Show(faces.priceGroupTransform, !locked);
    Show(faces.quantityTMP, state == PowerupButtonState::Normal);
    Show(faces.priceTMP, state == PowerupButtonState::Purchasable);
    Show(faces.adGroupTransform, state == PowerupButtonState::Rewarded);
}

void PowerupButton::PowerButtonClickListener() {
    // The sound is optional: without an audio manager the press still goes through.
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
    // Raised after the switch, so listeners run once the GameManager call has returned.
    OnPowerupPressed.Raise(myPower);
}
