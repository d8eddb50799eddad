/*
 * Nudges an animator's idle blend one step up or down when an idle cycle ends. Enabling picks a
 * random starting blend and subscribes to the cycle event. The event then starts a tween towards
 * the next blend, and the tween's completion stores that value as the base for the following step.
 */
#include "game/board/IdleAnimationScript.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTween.h"
#include "engine/tween/Tween.h"
#include "game/flow/AppConstants.h"

namespace {
constexpr int IdleBlendFloat = Animator::StringToHash(AppConstants::Animation_IdleBlendFloat);
constexpr int BlendSteps = 12;
constexpr float SettleSeconds = 0.6f;
}  // namespace

void IdleAnimationScript::OnEnable() {
    localPosition = transform().localPosition();
    // Twelve steps of 0.083 make 0.996, the value of maxBlend, so steps 0 to 12 cover the whole
    // clamp range.
    currentBlend = static_cast<float>(engine::Random::Range(0, BlendSteps + 1)) * blendStep;
    if (Animator* animator = my_Animator.get()) {
        animator->SetFloat(IdleBlendFloat, currentBlend);
        cycleConnection =
            animator->OnIdleCycleEnd.Subscribe(Watch(), [this] { IdleAnimationEnd(); });
    }
}

void IdleAnimationScript::OnDisable() {
    cycleConnection.Disconnect();
}

void IdleAnimationScript::IdleAnimationEnd() {
    // A cycle that ends during a blend is skipped, because currentBlend still holds the old base
    // until the tween completes.
    if (blendTween.IsActive()) {
        return;
    }
    engine::TransformTween::LocalMove(transform(), localPosition, SettleSeconds)
        .SetEase(engine::Ease::Linear)
        .SetLink(Watch());
    engine::TransformTween::LocalRotate(transform(), engine::Quaternions::Identity, SettleSeconds)
        .SetEase(engine::Ease::Linear)
        .SetLink(Watch());
    float step = engine::Random::Value() > 0.5f ? blendStep : -blendStep;
    // At an end of the range the clamp can cancel the step: from 0, a downward step gives 0 again.
    float target = std::clamp(currentBlend + step, minBlend, maxBlend);
    // Only this is captured, so the setter fits in the function's own storage; the tween is
    // linked to this script and never outlives it.
    blendTween = engine::Tween::FromTo<float>(
        Watch(),
        [this](const float& value) {
            if (Animator* a = my_Animator.get()) {
                a->SetFloat(IdleBlendFloat, value);
            }
        },
        currentBlend, target, SettleSeconds);
    blendTween.OnComplete([this, target] {
        blendTween = {};
        currentBlend = target;
    });
}
