/*
 * Derives a button's look and responsiveness on demand from the pointer state it is handed and the
 * alpha groups above it, so no cached state has to be refreshed. Button and target graphic refer
 * to each other: the graphic takes the button as tint source, and the button watches the graphic's
 * life before using the pointer.
 */
#include "engine/ui/Button.h"

#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIElement.h"

namespace engine {

Button::Button(UIElement& owner) : owner(&owner) {
    SetTargetGraphic(dynamic_cast<Graphic*>(&owner));
}

bool Button::IsInteractable() const {
    if (!canInteract || !owner->activeInHierarchy()) {
        return false;
    }
    // A group that ignores its parents still has its own flag checked before the climb stops
    // there.
    for (const UIElement* e = owner; e != nullptr; e = e->parent()) {
        if (const AlphaGroup* group = e->alphaGroup()) {
            if (!group->interactable()) {
                return false;
            }
            if (group->ignoreParentGroups()) {
                break;
            }
        }
    }
    return true;
}

Graphic* Button::targetGraphic() const {
    return targetWatch.Alive() ? target : nullptr;
}

void Button::SetTargetGraphic(Graphic* graphic) {
    // A graphic that has since been given another tint source keeps it.
    if (Graphic* old = targetGraphic(); old != nullptr && old->tintSource == this) {
        old->SetTintSource(nullptr);
    }
    target = graphic;
    targetWatch = graphic ? graphic->Watch() : LifeWatch();
    if (graphic != nullptr) {
        graphic->SetTintSource(this);
    }
}

Color Button::CurrentTint() const {
    if (!IsInteractable()) {
        return disabledTint;
    }
    return isPressed() ? pressedTint : normalTint;
}

float Button::CurrentScale() const {
    return isPressed() && IsInteractable() ? pressScale : 1.0f;
}

void Button::SetPointerState(bool down, bool inside) {
    pointerDown = down;
    pointerInside = inside;
}

}  // namespace engine
