/*
 * Works out the colour to draw from the element's own colour, a linked button's tint and the group
 * alpha, leaving the stored colour unchanged.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/Button.h"
#include "engine/ui/UIDrawState.h"

namespace engine {

Graphic::Graphic(ConstructionKey key, Canvas& canvas, std::string name)
    : UIElement(key, canvas, std::move(name)) {}

Color Graphic::DrawColor(const UIDrawState& state) const {
    Color c = baseColor;
    // The button is only followed while its element is alive.
    if (tintSource != nullptr && tintWatch.Alive()) {
        Color tint = tintSource->CurrentTint();
        c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
    }
    c.a *= state.alpha;
    return c;
}

void Graphic::SetTintSource(const Button* button) {
    tintSource = button;
    tintWatch = button ? button->element().Watch() : LifeWatch();
}

}  // namespace engine
