/*
 * Runs an endless 0-to-1 sweep and lets the pointer's picture chase the matching spot on the bar.
 * The result comes back by another path: the RoulettePointer reports each zone entered, the
 * listener stores its multiplier, and StopRouletteSlide returns the stored value. SetUp must come
 * before DoRouletteSlide, which does nothing without a picture. Both tweens run on real time.
 */
#include "game/ui/RouletteSlider.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

void RouletteSlider::SetUp(engine::UIElement& pointerRect, RoulettePointer& pointerScript,
                           float minX, float maxX, engine::Ease ease) {
    pointerRectTransform = &pointerRect;
    pointer = &pointerScript;
    minXValue = minX;
    maxXValue = maxX;
    rouletteEase = ease;
    // If OnEnable ran before SetUp, it had no detector to listen to, so the subscription is made
    // here.
    if (isActiveAndEnabled()) {
        Subscribe();
    }
}

void RouletteSlider::OnEnable() {
    Subscribe();
}

void RouletteSlider::OnDisable() {
    pointerConnection.Disconnect();
}

void RouletteSlider::Subscribe() {
    if (RoulettePointer* script = pointer.get()) {
        pointerConnection = script->OnMultiplierUpdate.Subscribe(
            Watch(), [this](float v) { MultiplierValueChangeListener(v); });
    }
    // Each subscription also puts the pointer back at the middle of the bar, keeping its height.
    if (engine::UIElement* rect = pointerRectTransform.get()) {
        rect->SetAnchoredPosition({0.0f, rect->anchoredPosition().y});
    }
}

void RouletteSlider::MultiplierValueChangeListener(float value) {
    // Stored before the event, so a listener that calls GetMultiplier gets the new value.
    rouletteMultiplier = value;
    OnRouletteUpdate.Raise(value);
}

void RouletteSlider::DoRouletteSlide() {
    engine::UIElement* rect = pointerRectTransform.get();
    if (rect == nullptr) {
        return;
    }
    // An old follow move would write the same x position as the new sweep, so both tweens are
    // stopped.
    rouletteTween.Kill();
    followTween.Kill();
    // The tween lives as long as this component, not the picture, so the update checks this watch
    // before it touches the captured rect.
    const engine::LifeWatch shown = rect->Watch();
    rouletteTween =
        engine::Tween::FromTo<float>(
            Watch(), [this](const float& t) { sweepValue = t; }, 0.0f, 1.0f, SweepSeconds)
            .SetEase(rouletteEase)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetUpdate(engine::TimeKind::Real)
            .OnUpdate([this, rect, shown] {
                if (!shown.Alive()) {
                    return;
                }
                // The pointer closes on the sweep's spot as a 0.1 s move started at
                // every step would, so it lags the sweep a little and never jumps.
                const float t = std::clamp(sweepValue, 0.0f, 1.0f);
                // With ends at -410 and 410, t = 0.75 gives -410 + 0.75 * 820 = 205.
                lastGoal = minXValue + t * (maxXValue - minXValue);
                // A frame of 1/60 s covers a sixth of the remaining distance; one longer than 0.1
                // s is capped at the whole of it, so the pointer cannot overshoot.
                const float share =
                    std::min(1.0f, engine::Time::unscaledDeltaTime() / FollowSeconds);
                const engine::Vector2 at = rect->anchoredPosition();
                rect->SetAnchoredPosition({at.x + (lastGoal - at.x) * share, at.y});
            });
}

// A follow move already under way still ends where it was going.
float RouletteSlider::StopRouletteSlide() {
    // A repeated call finds no active sweep and only returns the value, which is 0 if no zone was
    // ever entered.
    if (rouletteTween.IsActive()) {
        rouletteTween.Kill();
        MoveToLastGoal();
    }
    return rouletteMultiplier;
}

void RouletteSlider::MoveToLastGoal() {
    engine::UIElement* rect = pointerRectTransform.get();
    if (rect == nullptr) {
        return;
    }
    // The tween is tied to the picture's own life, which is why the plain rect pointer can be
    // captured.
    followTween = engine::Tween::To<float>(
                      rect->Watch(), [rect] { return rect->anchoredPosition().x; },
                      [rect](const float& x) {
                          rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
                      },
                      lastGoal, FollowSeconds)
                      .SetEase(engine::Ease::Linear)
                      .SetUpdate(engine::TimeKind::Real);
}
