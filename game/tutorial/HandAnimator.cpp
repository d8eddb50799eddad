/*
 * Plays the hand's press as a sequence of two halves, down then back, restarted at each tap
 * trigger; without a hand element the trigger does nothing and isn't counted.
 */
#include "game/tutorial/HandAnimator.h"

#include "engine/tween/Tween.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIRectTween.h"

void HandAnimator::SetTrigger(std::string_view trigger) {
    if (trigger != TapTrigger || handElement == nullptr) {
        return;
    }
    ++tapCount;
    // A tap during a press starts over from rest, not from a half-moved hand.
    press.Kill();
    handElement->SetAnchoredPosition({0.0f, 0.0f});
    handElement->SetLocalScale({1.0f, 1.0f, 1.0f});
    const float half = PressSeconds * 0.5f;
    press = engine::Tween::Sequence();
    press.Append(engine::UIRectTween::AnchorPos(*handElement, {0.0f, -26.0f}, half)
                     .SetEase(engine::Ease::OutQuad));
    // Join runs the shrink alongside the move just appended, both for 0.2 s.
    press.Join(engine::UIRectTween::Scale(*handElement, {0.88f, 0.88f, 1.0f}, half));
    press.Append(engine::UIRectTween::AnchorPos(*handElement, {0.0f, 0.0f}, half)
                     .SetEase(engine::Ease::OutBack));
    press.Join(engine::UIRectTween::Scale(*handElement, {1.0f, 1.0f, 1.0f}, half));
    press.SetLink(handElement->Watch());
}
