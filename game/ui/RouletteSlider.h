#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/UIElement.h"
#include "game/ui/RoulettePointer.h"

// The win panel's roulette: a pointer sweeping back and forth over a bar of zones, each with a
// multiplier; it reports the multiplier of the zone the pointer last entered.
class RouletteSlider : public engine::Behaviour {
public:
    static constexpr float SweepSeconds = 1.0f;
    static constexpr float FollowSeconds = 0.1f;

    engine::Event<float> OnRouletteUpdate;

    // Scene set-up: the pointer's picture and detector, and the ends of the sweep.
    void SetUp(engine::UIElement& pointerRect, RoulettePointer& pointerScript, float minX,
               float maxX, engine::Ease ease = engine::Ease::InOutSine);

    void DoRouletteSlide();
    float StopRouletteSlide();
    float GetMultiplier() const { return rouletteMultiplier; }
    bool IsSliding() const { return rouletteTween.IsActive(); }
    void MultiplierValueChangeListener(float value);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Subscribe();
    void MoveToLastGoal();

    engine::Ref<engine::UIElement> pointerRectTransform;
    engine::Ref<RoulettePointer> pointer;
    engine::TweenHandle rouletteTween;
    engine::TweenHandle followTween;
    float rouletteMultiplier = 0.0f;
    engine::Ease rouletteEase = engine::Ease::InOutSine;
    float minXValue = 0.0f;
    float maxXValue = 0.0f;
    float sweepValue = 0.0f;
    float lastGoal = 0.0f;
    engine::ScopedConnection pointerConnection;
};
