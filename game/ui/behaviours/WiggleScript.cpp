/*
 * Shakes a rectangle's rotation in an endless loop and puts it back on stopping. Awake stores the
 * rotation to return to, StartTween replaces a running wiggle and StopTween ends it. Without a
 * rectangle nothing is turned.
 */
#include "game/ui/behaviours/WiggleScript.h"

#include "engine/tween/LoopType.h"
#include "engine/tween/ShakeSettings.h"
#include "engine/tween/Tween.h"

void WiggleScript::SetSettings(const Settings& settings) {
    tweenDuration = settings.duration;
    tweenStrength = settings.strength;
    tweenVibrato = settings.vibrato;
    tweenRandomness = settings.randomness;
    tweenShakeRandomnessMode = settings.randomnessMode;
    tweenEase = settings.ease;
}

void WiggleScript::Awake() {
    if (engine::UIElement* rect = myRectTransform.get()) {
        defaultRotation = rect->localRotation();
    }
}

void WiggleScript::StartTween() {
    engine::UIElement* rect = myRectTransform.get();
    if (rect == nullptr) {
        return;
    }
    // Two shakes would otherwise write the same rotation. The default is not restored here, so a
    // restart begins from the angle of that moment.
    tween.Kill();
    engine::ShakeSettings shake;
    shake.strength = tweenStrength;
    shake.vibrato = tweenVibrato;
    shake.randomness = tweenRandomness;
    // Fixed here and not part of Settings: the shake dies down within each loop, which softens the
    // restart.
    shake.fadeOut = true;
    shake.randomnessMode = tweenShakeRandomnessMode;
    tween = engine::Tween::ShakeRotation(
                [rect] { return rect->localRotation(); },
                [rect](const engine::Quaternion& q) { rect->SetLocalRotation(q); }, tweenDuration,
                shake)
                .SetEase(tweenEase)
                .SetLoops(-1, engine::LoopType::Restart)
                .SetLink(rect->Watch());
}

void WiggleScript::StopTween() {
    // Leaves early so that a stop without a wiggle does not overwrite a rotation set elsewhere.
    if (!tween.IsActive()) {
        return;
    }
    tween.Kill();
    if (engine::UIElement* rect = myRectTransform.get()) {
        rect->SetLocalRotation(defaultRotation);
    }
    tween = {};
}

void WiggleScript::OnDestroy() {
    tween.Kill();
}
