#pragma once

#include "engine/math/Vector.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class UIElement;
}

// The overlay's moves: texts and arrows popping in and out, and a hole travelling to a point
// while it takes a new size, or returning to the whole screen.
class OverlayMotion {
public:
    // Scale 0, shown, then to `scale` with an out-back ease.
    static engine::TweenHandle PopIn(engine::UIElement& element, float duration,
                                     const engine::Vector3& scale = {1.0f, 1.0f, 1.0f});
    // To scale 0 with an in-back ease; the element stays shown.
    static engine::TweenHandle PopOut(engine::UIElement& element, float duration,
                                      float delay = 0.0f);
    // The handle is the height change's, which ends the move.
    static engine::TweenHandle HoleMove(engine::UIElement& hole, const engine::Vector2& screenPoint,
                                        const engine::Vector2& size, float duration);
    static engine::TweenHandle HoleReturn(engine::UIElement& hole, const engine::Vector2& fullSize,
                                          float duration, float delay = 0.0f);
};
