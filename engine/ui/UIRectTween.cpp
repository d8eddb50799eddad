/*
 * Builds each tween from a getter, a setter, an end value and a duration, and hands them to
 * Tween::To together with the element's watch. The lambdas hold a bare pointer to the element and
 * do no life check of their own, so the watch is what keeps them from running on a destroyed one.
 * Nothing is stored here; the returned handle is the caller's only grip on a tween.
 */
#include "engine/ui/UIRectTween.h"

#include "engine/tween/Tween.h"
#include "engine/ui/UIElement.h"

namespace engine {

TweenHandle UIRectTween::AnchorPos(UIElement& element, const Vector2& to, float duration) {
    UIElement* target = &element;
    return Tween::To<Vector2>(
        element.Watch(), [target] { return target->anchoredPosition(); },
        [target](const Vector2& v) { target->SetAnchoredPosition(v); }, to, duration);
}

TweenHandle UIRectTween::ScreenPos(UIElement& element, const Vector2& to, float duration) {
    UIElement* target = &element;
    return Tween::To<Vector2>(
        element.Watch(),
        [target] {
            const Vector3 p = target->position();
            return Vector2(p.x, p.y);
        },
        [target](const Vector2& v) {
            // Depth is written as 0 on each step, so an element with another z loses it.
            target->SetPosition({v.x, v.y, 0.0f});
        },
        to, duration);
}

TweenHandle UIRectTween::Width(UIElement& element, float to, float duration) {
    UIElement* target = &element;
    return Tween::To<float>(
        element.Watch(), [target] { return target->rect().width; },
        [target](const float& w) {
            // The height is read again at every step instead of captured once, so a Height tween
            // can run on the same element at the same time.
            target->SetSizeWithCurrentAnchors({w, target->rect().height});
        },
        to, duration);
}

TweenHandle UIRectTween::Height(UIElement& element, float to, float duration) {
    UIElement* target = &element;
    return Tween::To<float>(
        element.Watch(), [target] { return target->rect().height; },
        [target](const float& h) {
            target->SetSizeWithCurrentAnchors({target->rect().width, h});
        },
        to, duration);
}

TweenHandle UIRectTween::Scale(UIElement& element, const Vector3& to, float duration) {
    UIElement* target = &element;
    return Tween::To<Vector3>(
        element.Watch(), [target] { return target->localScale(); },
        [target](const Vector3& v) { target->SetLocalScale(v); }, to, duration);
}

}  // namespace engine
