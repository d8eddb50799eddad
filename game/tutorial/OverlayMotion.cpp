/*
 * Starts the scale, position and size tweens that the overlay's texts, arrows and holes move with.
 * A function may launch several tweens at once but returns one handle, which the caller uses to
 * chain its next step; nothing is stored between calls.
 */
#include "game/tutorial/OverlayMotion.h"

#include "engine/ui/UIElement.h"
#include "engine/ui/UIRectTween.h"

engine::TweenHandle OverlayMotion::PopIn(engine::UIElement& element, float duration,
                                         const engine::Vector3& scale) {
    // Zeroed before activation, so the element can't appear at its old size before the tween takes
    // over.
    element.SetLocalScale({0.0f, 0.0f, 0.0f});
    element.SetActive(true);
    return engine::UIRectTween::Scale(element, scale, duration).SetEase(engine::Ease::OutBack);
}

engine::TweenHandle OverlayMotion::PopOut(engine::UIElement& element, float duration, float delay) {
    return engine::UIRectTween::Scale(element, {0.0f, 0.0f, 0.0f}, duration)
        .SetEase(engine::Ease::InBack)
        .SetDelay(delay);
}

engine::TweenHandle OverlayMotion::HoleMove(engine::UIElement& hole,
                                            const engine::Vector2& screenPoint,
                                            const engine::Vector2& size, float duration) {
    engine::UIRectTween::ScreenPos(hole, screenPoint, duration).SetEase(engine::Ease::OutSine);
    engine::UIRectTween::Width(hole, size.x, duration).SetEase(engine::Ease::OutSine);
    return engine::UIRectTween::Height(hole, size.y, duration).SetEase(engine::Ease::OutSine);
}

engine::TweenHandle OverlayMotion::HoleReturn(engine::UIElement& hole,
                                              const engine::Vector2& fullSize, float duration,
                                              float delay) {
    // The three tweens share one delay, duration and ease, so position and size arrive together
    // and waiting on the height handle covers them all.
    engine::UIRectTween::AnchorPos(hole, {0.0f, 0.0f}, duration)
        .SetEase(engine::Ease::OutSine)
        .SetDelay(delay);
    engine::UIRectTween::Width(hole, fullSize.x, duration)
        .SetEase(engine::Ease::OutSine)
        .SetDelay(delay);
    return engine::UIRectTween::Height(hole, fullSize.y, duration)
        .SetEase(engine::Ease::OutSine)
        .SetDelay(delay);
}
