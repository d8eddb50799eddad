#pragma once

#include "engine/math/Vector.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class UIElement;

// Tweens of an interface rectangle, linked to the element: they end, calling nothing, when it
// is destroyed. Sizes are the rectangle's own width and height, whatever its anchors, so a
// stretched element (a full-screen hole) can shrink onto a button and grow back.
class UIRectTween {
public:
    static TweenHandle AnchorPos(UIElement& element, const Vector2& to, float duration);
    // The pivot to a screen point (pixels from the lower left).
    static TweenHandle ScreenPos(UIElement& element, const Vector2& to, float duration);
    static TweenHandle Width(UIElement& element, float to, float duration);
    static TweenHandle Height(UIElement& element, float to, float duration);
    static TweenHandle Scale(UIElement& element, const Vector3& to, float duration);
};

}  // namespace engine
