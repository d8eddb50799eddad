/*
 * Runs an endless shake of the object's position and, on request, a single punch of the same
 * position. Awake records the rest pose, StartSwayTween begins from it and StopTween returns to
 * it. When a punch completes, its callback stops the sway and may start it afresh, so that the
 * sway does not carry on from a displaced position.
 */
#include "game/ui/behaviours/WaterSwayScript.h"

#include "engine/core/Transform.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/PunchSettings.h"
#include "engine/tween/ShakeSettings.h"
#include "engine/tween/TransformTween.h"

void WaterSwayScript::SetSway(const SwaySettings& settings) {
    swayStartOnEnable = settings.startOnEnable;
    swayDuration = settings.duration;
    swayStrength = settings.strength;
    swayVibrato = settings.vibrato;
    swayRandomness = settings.randomness;
    swaySnapping = settings.snapping;
    swayFadeOut = settings.fadeOut;
    swayRandomnessMode = settings.randomnessMode;
}

void WaterSwayScript::SetPunch(const PunchSettings& settings) {
    punchPositionDuration = settings.duration;
    punchPositionVector = settings.vector;
    punchPositionVibrato = settings.vibrato;
    punchPositionElasticity = settings.elasticity;
    punchPositionSnapping = settings.snapping;
    punchPositionEase = settings.ease;
}

void WaterSwayScript::Awake() {
    // Read once and not updated later: if other code moves the object afterwards, stopping the
    // sway brings it back to this place.
    startPosition = transform().localPosition();
    startRotation = transform().localRotation();
    startScale = transform().localScale();
}

void WaterSwayScript::OnEnable() {
    if (swayStartOnEnable) {
        StartSwayTween();
    }
}

void WaterSwayScript::StartSwayTween() {
    // Puts the object back at rest if a sway is active; otherwise the new shake would start from
    // wherever the old one had moved it.
    StopTween();
    engine::ShakeSettings shake;
    shake.strength = swayStrength;
    shake.vibrato = swayVibrato;
    shake.randomness = swayRandomness;
    shake.snapping = swaySnapping;
    shake.fadeOut = swayFadeOut;
    shake.randomnessMode = swayRandomnessMode;
    swayTween = engine::TransformTween::ShakePosition(transform(), swayDuration, shake)
                    .SetEase(engine::Ease::Linear)
                    .SetLoops(-1, engine::LoopType::Restart)
                    .SetLink(Watch());
}

void WaterSwayScript::StopTween() {
    // With no active sway the pose is left untouched.
    if (!swayTween.IsActive()) {
        return;
    }
    swayTween.Kill(true);
    swayTween = {};
    // Written after the kill, so that the rest pose wins over whatever position the tween leaves
    // behind.
    transform().SetLocalPosition(startPosition);
    transform().SetLocalRotation(startRotation);
    transform().SetLocalScale(startScale);
}

void WaterSwayScript::StartPunchTween() {
    // The handle holds one punch, so an earlier one is brought to its end before the new one takes
    // its place.
    if (punchPositionTween.IsActive()) {
        punchPositionTween.Complete();
    }
    engine::PunchSettings punch;
    punch.punch = punchPositionVector;
    punch.vibrato = punchPositionVibrato;
    punch.elasticity = punchPositionElasticity;
    punch.snapping = punchPositionSnapping;
    // Linked to this script: its end calls back into it.
    punchPositionTween =
        engine::TransformTween::PunchPosition(transform(), punchPositionDuration, punch)
            .SetEase(punchPositionEase)
            .SetLink(Watch())
            .OnComplete([this] {
                punchPositionTween = {};
                StopTween();
                // After a punch the sway resumes only if it is set to start on enable.
                if (swayStartOnEnable) {
                    StartSwayTween();
                }
            });
}

void WaterSwayScript::OnDestroy() {
    // Plain kills, without StopTween's return to the rest pose, as the object is going away.
    swayTween.Kill();
    punchPositionTween.Kill();
}
