#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIElement.h"

// A button that also tells when it is pressed down, not only when it is clicked.
class AeButton : public engine::Behaviour {
public:
    using ButtonDownEvent = engine::Event<>;

    // Makes the element a button if it is not one yet.
    explicit AeButton(engine::UIElement& element) : buttonElement(element) {}

    ButtonDownEvent& onDown() { return downEvent; }
    engine::Button* GetButton() const { return buttonElement ? myButton : nullptr; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::UIElement> buttonElement;
    engine::Button* myButton = nullptr;
    ButtonDownEvent downEvent;
    engine::ScopedConnection pressConnection;
};
