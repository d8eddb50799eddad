#pragma once

#include "engine/core/Event.h"
#include "engine/core/LifeToken.h"
#include "engine/math/Color.h"
#include "engine/ui/PointerEvent.h"

namespace engine {

class Graphic;
class UIElement;

// Makes an element pressable. A click is a press and a release both on the button while it is
// interactable (its flag, its element active, and every alpha group above it interactable).
// While held with the pointer over it, its target graphic is tinted and the element drawn
// slightly smaller; taps are still tested against its unscaled rectangle.
class Button {
public:
    explicit Button(UIElement& owner);
    Button(const Button&) = delete;
    Button& operator=(const Button&) = delete;

    Event<> OnClick;
    Event<const PointerEvent&> OnPress;
    Event<const PointerEvent&> OnRelease;

    UIElement& element() const { return *owner; }
    bool interactable() const { return canInteract; }
    void SetInteractable(bool value) { canInteract = value; }
    bool IsInteractable() const;

    // The graphic that shows the button's state; by default its own element when that is one.
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);

    const Color& normalColor() const { return normalTint; }
    const Color& pressedColor() const { return pressedTint; }
    const Color& disabledColor() const { return disabledTint; }
    void SetNormalColor(const Color& color) { normalTint = color; }
    void SetPressedColor(const Color& color) { pressedTint = color; }
    void SetDisabledColor(const Color& color) { disabledTint = color; }
    float pressedScale() const { return pressScale; }
    void SetPressedScale(float value) { pressScale = value; }

    bool isPressed() const { return pointerDown && pointerInside; }
    Color CurrentTint() const;
    float CurrentScale() const;

private:
    friend class UISystem;
    void SetPointerState(bool down, bool inside);

    UIElement* owner;
    Graphic* target = nullptr;
    LifeWatch targetWatch;
    bool canInteract = true;
    bool pointerDown = false;
    bool pointerInside = false;
    Color normalTint = Color::White();
    Color pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};
    float pressScale = 0.95f;
};

}  // namespace engine
