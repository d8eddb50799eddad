/*
 * Holds two tweens that act on one transform, the settings for each and the rest pose to go back
 * to. SetSway and SetPunch copy their structs into the fields, which are read when a tween starts,
 * so a change does not reach one already running. Awake has to run before the first sway, because
 * it fills in the rest pose.
 */
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/tween/Ease.h"
#include "engine/tween/ShakeRandomness.h"
#include "engine/tween/TweenHandle.h"

// An idle sway of the object's position, as if it floated on water, with an occasional punch.
// Stopping puts the object back where it was when the script was created.
class WaterSwayScript : public engine::Behaviour {
public:
    // These defaults equal those of the private fields, so a script that never gets SetSway acts
    // as if given an untouched SwaySettings. Keep the two in step; the same goes for
    // PunchSettings.
    struct SwaySettings {
        bool startOnEnable = false;
        float duration = 5.0f;
        // The y strength is a fiftieth of that on x and z, which keeps the sway almost within the
        // x-z plane.
        engine::Vector3 strength{0.05f, 0.001f, 0.05f};
        float vibrato = 1.0f;
        float randomness = 90.0f;
        bool snapping = false;
        bool fadeOut = false;
        engine::ShakeRandomness randomnessMode = engine::ShakeRandomness::Harmonic;
    };
    struct PunchSettings {
        float duration = 5.0f;
        engine::Vector3 vector{0.0f, 0.1f, 0.0f};
        float vibrato = 1.0f;
        float elasticity = 1.0f;
        bool snapping = false;
        engine::Ease ease = engine::Ease::OutQuad;
    };

    // Scene settings, before the object is first enabled.
    void SetSway(const SwaySettings& settings);
    void SetPunch(const PunchSettings& settings);

    void StartSwayTween();
    void StartPunchTween();
    // Ends the sway only; a running punch keeps its tween.
    void StopTween();

    bool IsSwaying() const { return swayTween.IsActive(); }
    bool IsPunching() const { return punchPositionTween.IsActive(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::TweenHandle swayTween;
    engine::TweenHandle punchPositionTween;
    bool swayStartOnEnable = false;
    float swayDuration = 5.0f;
    engine::Vector3 swayStrength{0.05f, 0.001f, 0.05f};
    float swayVibrato = 1.0f;
    float swayRandomness = 90.0f;
    bool swaySnapping = false;
    bool swayFadeOut = false;
    engine::ShakeRandomness swayRandomnessMode = engine::ShakeRandomness::Harmonic;
    float punchPositionDuration = 5.0f;
    engine::Vector3 punchPositionVector{0.0f, 0.1f, 0.0f};
    float punchPositionVibrato = 1.0f;
    float punchPositionElasticity = 1.0f;
    bool punchPositionSnapping = false;
    engine::Ease punchPositionEase = engine::Ease::OutQuad;
    // The rest pose, in local space. These defaults hold until Awake reads the real one.
    engine::Vector3 startPosition{0.0f};
    engine::Quaternion startRotation = engine::Quaternions::Identity;
    engine::Vector3 startScale{1.0f};
};
