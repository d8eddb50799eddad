/*
 * Runs two endless tweens on one element's scale, one for each change set by SetShape. StartTween
 * begins from the rest scale and StopTween returns to it. The settings are read when the tweens
 * are created, so a change made while breathing shows after the next start.
 */
#include "game/ui/behaviours/BreatheScript.h"

#include "engine/tween/LoopType.h"
#include "engine/tween/Tween.h"

namespace {
const engine::Vector3 RestScale{1.0f, 1.0f, 1.0f};
}  // namespace

void BreatheScript::SetShape(const engine::Vector3& x, const engine::Vector3& y, float duration,
                             engine::Ease xCurve, engine::Ease yCurve) {
    xScale = x;
    yScale = y;
    breatheDuration = duration;
    xEase = xCurve;
    yEase = yCurve;
}

void BreatheScript::StartTween() {
    engine::UIElement* rect = myRectTransform.get();
    if (rect == nullptr) {
        return;
    }
    rect->SetLocalScale(RestScale);
    tweens.push_back(Breathe(*rect, xScale, xEase));
    tweens.push_back(Breathe(*rect, yScale, yEase));
}

void BreatheScript::StopTween() {
    // The tweens end before the scale is reset, so none can write over the rest scale afterwards.
    for (const engine::TweenHandle& tween : tweens) {
        tween.Kill();
    }
    if (engine::UIElement* rect = myRectTransform.get()) {
        rect->SetLocalScale(RestScale);
    }
    tweens.clear();
}

void BreatheScript::OnDestroy() {
    StopTween();
}

// One leg takes half the duration and the yoyo loop plays it back: 1.2 gives 0.6 seconds out and
// 0.6 back. The link ends the tween with the element, whose raw pointer the setters hold.
engine::TweenHandle BreatheScript::Breathe(engine::UIElement& rect, const engine::Vector3& change,
                                           engine::Ease ease) const {
    engine::UIElement* target = &rect;
    // Both legs add to the scale, so the two tweens move it together.
    return engine::Tween::By<engine::Vector3>(
               [target] { return target->localScale(); },
               [target](const engine::Vector3& s) { target->SetLocalScale(s); }, change,
               breatheDuration / 2.0f)
        .SetEase(ease)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetLink(rect.Watch());
}
