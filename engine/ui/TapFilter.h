#pragma once

#include "engine/core/LifeToken.h"
#include "engine/math/Vector.h"

namespace engine {

class UIElement;

// Decides where taps may reach an element and its subtree, for see-through overlays: with a
// target hole, taps inside the hole pass through to whatever lies below and every other tap is
// swallowed; with no target (or a hole that is hidden or destroyed) every tap is swallowed.
class TapFilter {
public:
    void SetTarget(UIElement& hole);
    void ClearTarget();
    // The hole taps may pass through, or null.
    UIElement* target() const;
    // True when a tap at this screen point stops at the filtered element.
    bool IsRaycastLocationValid(const Vector2& screenPoint) const;

private:
    UIElement* hole = nullptr;
    LifeWatch holeWatch;
};

}  // namespace engine
