#pragma once

#include <vector>

#include "engine/ui/UIRaycastHit.h"

// Whether the pointer is over the interface, so a tap on a button does not also act on the board.
class MouseOverUICheck {
public:
    // The interface's layer, which the board's taps give way to.
    static constexpr int UILayer = 5;

    static bool IsPointerOverUIElement();
    static bool IsPointerOverUIElement(const std::vector<engine::UIRaycastHit>& hits);
    // Every interface element under the current pointer position, topmost first.
    static std::vector<engine::UIRaycastHit> GetEventSystemRaycastResults();
};
