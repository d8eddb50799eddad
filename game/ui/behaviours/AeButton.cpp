#include "game/ui/behaviours/AeButton.h"

void AeButton::Awake() {
    if (engine::UIElement* element = buttonElement.get()) {
        myButton = &element->AddButton();
    }
}

void AeButton::OnEnable() {
    if (engine::Button* button = GetButton()) {
        // The button has already taken the press when its OnPress is raised. Only the primary
        // pointer reaches buttons: fingers and the left mouse button.
        pressConnection = button->OnPress.Subscribe(
            Watch(), [this](const engine::PointerEvent&) { downEvent.Raise(); });
    }
}

void AeButton::OnDisable() {
    pressConnection.Disconnect();
}
