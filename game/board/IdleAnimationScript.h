#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/tween/TweenHandle.h"
#include "game/presentation/Animator.h"

// Varies the idle pose of a standing figure a little at the end of every idle cycle.
class IdleAnimationScript : public engine::Behaviour {
public:
    IdleAnimationScript() = default;
    explicit IdleAnimationScript(engine::Ref<Animator> animator) : my_Animator(animator) {}

    // Called when an idle cycle of the animation ends.
    void IdleAnimationEnd();
    float GetCurrentBlend() const { return currentBlend; }
    bool IsBlending() const { return blendTween.IsActive(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<Animator> my_Animator;
    float currentBlend = 0.0f;
    float minBlend = 0.0f;
    float maxBlend = 0.996f;
    float blendStep = 0.083f;
    engine::Vector3 localPosition{0.0f};
    engine::TweenHandle blendTween;
    engine::ScopedConnection cycleConnection;
};
