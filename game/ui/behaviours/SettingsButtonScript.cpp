/*
 * Flips a settings switch and passes the new value to the game object's update call for its type.
 * A press goes through ToggleButton, which leaves the picture to the animator. SetToggleFlag takes
 * a value from outside and draws it directly through SetUI, without telling the game object.
 */
#include "game/ui/behaviours/SettingsButtonScript.h"

#include "engine/core/Log.h"
#include "game/audio/AudioManager.h"
#include "game/flow/GameManager.h"

void SettingsButtonScript::SetUp(SettingsButtonType buttonType, SwitchAnimator* animator,
                                 engine::Graphic* lockedIcon, engine::Graphic* onStateIndicator,
                                 engine::UIElement* knob) {
    type = buttonType;
    myAnimator = animator;
    lockedIconImage = lockedIcon;
    onStateIndicatorImage = onStateIndicator;
    toggleKnob = knob;
}

void SettingsButtonScript::ToggleButton() {
    engine::Log::Info("Toggle Pressed");
    // Flipped before anything reads it, so the animator and the setting both get the new value.
    toggleFlag = !toggleFlag;
    if (SwitchAnimator* animator = myAnimator.get()) {
        animator->SetBool(toggleBool, toggleFlag);
        animator->Play(toggleFlag ? toggleOnStateHash : toggleOffStateHash);
    }
    if (AudioManager::Exists()) {
        AudioManager::Instance()->PlaySound(SoundEffect::UiSettingsToggle);
    }
    switch (type) {
        case SettingsButtonType::Haptics:
            GameManager::Instance()->UpdateHaptics(toggleFlag);
            break;
        case SettingsButtonType::ColorBlindMarkers:
            GameManager::Instance()->UpdateColorBlindMarkers(toggleFlag);
            break;
        // Sound ends up here, as does a type value outside the enumeration.
        default:
            GameManager::Instance()->UpdateSound(toggleFlag);
            break;
    }
}

void SettingsButtonScript::SetToggleFlag(bool value) {
    toggleFlag = value;
    // Later calls store the value but leave the picture as it is; a caller that needs it redrawn
    // must call SetUI.
    if (firstTime) {
        firstTime = false;
        SetUI();
    }
}

void SettingsButtonScript::SetUI() {
    if (engine::UIElement* knob = toggleKnob.get()) {
        knob->SetAnchoredPosition(toggleFlag ? KnobOnPosition : KnobOffPosition);
    }
    if (engine::Graphic* icon = lockedIconImage.get()) {
        icon->SetAlpha(toggleFlag ? 0.0f : 1.0f);
    }
    if (engine::Graphic* indicator = onStateIndicatorImage.get()) {
        indicator->SetAlpha(toggleFlag ? 1.0f : 0.0f);
    }
}
