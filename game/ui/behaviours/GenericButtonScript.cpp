/*
 * Plays a sound when an existing button is clicked. Awake finds the button, and enabling and
 * disabling connect and disconnect the listener.
 */
#include "game/ui/behaviours/GenericButtonScript.h"

#include "engine/core/Log.h"
#include "game/audio/AudioManager.h"

void GenericButtonScript::Awake() {
    if (engine::UIElement* element = buttonElement.get()) {
        // Takes the button the element already has and adds none; without one, OnEnable subscribes
        // to nothing.
        myButton = element->button();
    }
    if (myButton == nullptr) {
        engine::Log::Warning("GenericButtonScript: the element has no button to click");
    }
}

void GenericButtonScript::OnEnable() {
    if (engine::Button* button = GetButton()) {
        clickConnection = button->OnClick.Subscribe(Watch(), [this] { ButtonClickListener(); });
    }
}

void GenericButtonScript::OnDisable() {
    clickConnection.Disconnect();
}

void GenericButtonScript::ButtonClickListener() {
    // Without an audio manager the click is silent.
    if (AudioManager::Exists()) {
        AudioManager::Instance()->PlaySound(SoundEffect::UiGenericButtonClick);
    }
}
