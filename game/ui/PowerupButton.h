#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIElement.h"
#include "game/flow/Powerup.h"
#include "game/flow/PowerupButtonState.h"

// One powerup's button in the gameplay panel. It shows one of four faces — padlock, stock count,
// coin price, advertisement badge — and turns a press into the matching request to the game
// object: use one, buy one, or earn one with an ad. Every press is announced, a locked one too,
// so the powerup tutorials can follow the player.
class PowerupButton : public engine::Behaviour {
public:
    // The pieces of the button's picture; any may be absent.
    struct Faces {
        engine::UIElement* lockGroupTransform = nullptr;
        engine::UIElement* powerupButtonGroupTransform = nullptr;
        engine::UIElement* priceGroupTransform = nullptr;
        engine::Text* quantityTMP = nullptr;
        engine::Text* priceTMP = nullptr;
        engine::UIElement* adGroupTransform = nullptr;
    };

    static engine::Event<Powerup> OnPowerupPressed;

    // Scene set-up, before the first frame; the button starts on its padlock face.
    void SetUp(Powerup power, engine::UIElement* buttonElement, const Faces& faces);

    void SetState(PowerupButtonState state);
    // Shows the face of that state and hides the others; the phone preview shows a face with
    // no button behind it.
    static void ShowFace(const Faces& faces, PowerupButtonState state);
    PowerupButtonState GetState() const { return myState; }
    Powerup GetPower() const { return myPower; }
    engine::UIElement* GetButtonElement() const { return myButton.get(); }

    // Bound to the button's click while enabled.
    void PowerButtonClickListener();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Subscribe();

    engine::Ref<engine::UIElement> myButton;
    Powerup myPower = Powerup::Pass;
    PowerupButtonState myState = PowerupButtonState::Locked;
    engine::Ref<engine::UIElement> lockGroupTransform;
    engine::Ref<engine::UIElement> powerupButtonGroupTransform;
    engine::Ref<engine::UIElement> priceGroupTransform;
    engine::Ref<engine::Text> quantityTMP;
    engine::Ref<engine::Text> priceTMP;
    engine::Ref<engine::UIElement> adGroupTransform;
    engine::ScopedConnection clickConnection;
};
