#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIElement.h"

// Makes the button of an interface element click audibly while this script is enabled.
class GenericButtonScript : public engine::Behaviour {
public:
    explicit GenericButtonScript(engine::UIElement& element) : buttonElement(element) {}

    void ButtonClickListener();
    engine::Button* GetButton() const { return buttonElement ? myButton : nullptr; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::UIElement> buttonElement;
    engine::Button* myButton = nullptr;
    engine::ScopedConnection clickConnection;
};
