#pragma once

#include "engine/core/LifeToken.h"
#include "engine/math/Color.h"
#include "engine/ui/UIElement.h"

namespace engine {

class Button;

// An element that draws something (an image or a text) in a colour, and by default catches taps.
class Graphic : public UIElement {
public:
    Graphic(ConstructionKey key, Canvas& canvas, std::string name);

    const Color& color() const { return baseColor; }
    void SetColor(const Color& color) { baseColor = color; }
    float alpha() const { return baseColor.a; }
    void SetAlpha(float alpha) { baseColor.a = alpha; }
    bool raycastTarget() const { return catchesTaps; }
    void SetRaycastTarget(bool value) { catchesTaps = value; }
    bool IsRaycastTarget() const override { return catchesTaps; }

protected:
    // The colour as drawn: own colour times the button tint, alpha times the group alpha.
    Color DrawColor(const UIDrawState& state) const;

private:
    friend class Button;
    void SetTintSource(const Button* button);

    Color baseColor = Color::White();
    bool catchesTaps = true;
    const Button* tintSource = nullptr;
    LifeWatch tintWatch;
};

}  // namespace engine
