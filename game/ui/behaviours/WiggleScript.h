#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/Ease.h"
#include "engine/tween/ShakeRandomness.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/UIElement.h"

// A wiggling highlight: the rectangle shakes its rotation over and over until stopped, then
// returns to the rotation it had when the script was created.
class WiggleScript : public engine::Behaviour {
public:
    struct Settings {
        float duration = 1.0f;
        engine::Vector3 strength{0.0f, 0.0f, 10.0f};  // degrees
        float vibrato = 10.0f;
        float randomness = 90.0f;
        engine::ShakeRandomness randomnessMode = engine::ShakeRandomness::Full;
        engine::Ease ease = engine::Ease::Linear;
    };

    WiggleScript() = default;
    explicit WiggleScript(engine::UIElement& rect) : myRectTransform(rect) {}

    // Scene settings, before the first frame.
    void SetSettings(const Settings& settings);

    void StartTween();
    void StopTween();
    bool IsWiggling() const { return tween.IsActive(); }
    const engine::Quaternion& GetDefaultRotation() const { return defaultRotation; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::UIElement> myRectTransform;
    engine::TweenHandle tween;
    float tweenDuration = 1.0f;
    engine::Vector3 tweenStrength{0.0f, 0.0f, 10.0f};
    float tweenVibrato = 10.0f;
    float tweenRandomness = 90.0f;
    engine::ShakeRandomness tweenShakeRandomnessMode = engine::ShakeRandomness::Full;
    engine::Ease tweenEase = engine::Ease::Linear;
    engine::Quaternion defaultRotation = engine::Quaternions::Identity;
};
