/*
 * Casts the current touch position through the UI system and looks for a hit on the interface
 * layer. The whole hit list is scanned, so an interface element lying under one on another layer
 * still counts.
 */
#include "game/input/MouseOverUICheck.h"

#include "engine/input/InputAction.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UISystem.h"

bool MouseOverUICheck::IsPointerOverUIElement() {
    return IsPointerOverUIElement(GetEventSystemRaycastResults());
}

bool MouseOverUICheck::IsPointerOverUIElement(const std::vector<engine::UIRaycastHit>& hits) {
    for (const engine::UIRaycastHit& hit : hits) {
        if (hit.element && hit.element->layer() == UILayer) {
            return true;
        }
    }
    return false;
}

std::vector<engine::UIRaycastHit> MouseOverUICheck::GetEventSystemRaycastResults() {
    // With either system absent the list is empty, and the pointer check answers false.
    if (!engine::UISystem::Exists() || !engine::InputSystem::Exists()) {
        return {};
    }
    engine::InputAction* position =
        engine::InputSystem::Current().FindAction(engine::InputSystem::TouchPosition);
    if (!position) {
        return {};
    }
    return engine::UISystem::Current().RaycastAll(position->ReadValue<engine::Vector2>());
}
