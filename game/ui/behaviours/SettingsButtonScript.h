#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIElement.h"
#include "game/presentation/Animator.h"
#include "game/ui/behaviours/SettingsButtonType.h"
#include "game/ui/behaviours/SwitchAnimator.h"

// A sound, vibration or colour-blind markers switch of the settings panel. Pressing it flips the
// setting through the game object; the game object's start-up sync sets the picture once, without
// animation.
class SettingsButtonScript : public engine::Behaviour {
public:
    static constexpr engine::Vector2 KnobOnPosition{50.0f, 0.0f};
    static constexpr engine::Vector2 KnobOffPosition{-50.0f, 0.0f};
    static constexpr int toggleOnStateHash = Animator::StringToHash("Toggle On");
    static constexpr int toggleOffStateHash = Animator::StringToHash("Toggle Off");
    static constexpr int toggleBool = Animator::StringToHash("Toggle");

    // Scene set-up, before the first frame. Any part may be absent.
    void SetUp(SettingsButtonType buttonType, SwitchAnimator* animator, engine::Graphic* lockedIcon,
               engine::Graphic* onStateIndicator, engine::UIElement* knob);

    // Bound to the switch's button.
    void ToggleButton();
    void SetToggleFlag(bool value);
    // Shows the flag's picture at once.
    void SetUI();

    SettingsButtonType GetType() const { return type; }
    bool GetToggleFlag() const { return toggleFlag; }
    bool IsFirstTime() const { return firstTime; }

private:
    SettingsButtonType type = SettingsButtonType::Sound;
    engine::Ref<SwitchAnimator> myAnimator;
    bool toggleFlag = false;
    engine::Ref<engine::Graphic> lockedIconImage;
    engine::Ref<engine::Graphic> onStateIndicatorImage;
    engine::Ref<engine::UIElement> toggleKnob;
    bool firstTime = true;
};
