/*
 * Changes a node number's scale, shadow and glow between unlocked, locked and selected looks. Each
 * setter hands a target Look to ChangeTo, which applies it at once or blends to it from what is
 * shown now. After an animated selection the number goes on to breathe through two endless scale
 * tweens. Those are kept in tweens, apart from the single transition in myActiveTween, and are
 * stopped separately.
 */
#include "game/meta/LevelNodeText.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/TransformTween.h"
#include "engine/tween/Tween.h"

namespace {
const engine::Vector3 PlainScale{1.0f, 1.0f, 1.0f};
const engine::Vector3 LockedScale{0.8f, 0.8f, 0.8f};
const engine::Vector3 SelectedScale{1.5f, 1.5f, 1.5f};
const engine::Vector3 GlowShown{0.3f, 0.3f, 0.3f};
const engine::Vector3 GlowHidden{0.0f, 0.0f, 0.0f};
}  // namespace

void LevelNodeText::Awake() {
    InitObject();
}

void LevelNodeText::OnDestroy() {
    HandleTween();
    StopBreathing();
}

// Can be repeated at will: Awake runs it, and SetUnlocked runs it again so that the mesh and
// material are at hand even when the number is unlocked before Awake.
void LevelNodeText::InitObject() {
    // The blocks are turned; the number always faces the camera's way.
    transform().SetRotation(engine::Quaternions::Identity);
    myTMP = gameObject().GetComponent<engine::TextMesh3D>();
    // Points into the mesh component without owning the material, and stays null when there is no
    // mesh.
    runtimeMaterial = myTMP ? &myTMP->material() : nullptr;
    diffuseShadowId = engine::Material::PropertyToID("_Diffuse");
}

void LevelNodeText::SetIndex(const std::string& text) {
    if (myTMP) {
        myTMP->SetText(text);
    }
}

std::string LevelNodeText::GetIndex() const {
    return myTMP ? myTMP->text() : std::string();
}

void LevelNodeText::HandleTween() {
    myActiveTween.Kill();
    myActiveTween = {};
}

void LevelNodeText::SetUnlocked(bool animate) {
    InitObject();
    // An endless swell would fight the blend over the same scale, so it stops before the change
    // starts.
    if (animate) {
        StopBreathing();
    }
    ChangeTo({PlainScale, 0.0f, GlowShown}, animate, engine::Ease::InCubic, nullptr);
}

void LevelNodeText::SetLocked(bool animate) {
    ChangeTo({LockedScale, diffuseIntensity, GlowHidden}, animate, engine::Ease::OutCubic, nullptr);
}

void LevelNodeText::SetSelected(bool animate) {
    // Breathing is tied to the end of the blend, so selecting without animation sets the look but
    // starts no breathing.
    ChangeTo({SelectedScale, 0.0f, GlowShown}, animate, engine::Ease::InCubic,
             &LevelNodeText::StartBreathing);
}

void LevelNodeText::ChangeTo(const Look& target, bool animate, engine::Ease ease,
                             void (LevelNodeText::*done)()) {
    // Ends a transition still under way, so that only one writes the look at a time.
    HandleTween();
    if (!animate) {
        Apply(target);
        return;
    }
    // Taken from what is on show, so a change that interrupts another goes on from there without a
    // jump.
    const Look from = Current();
    myActiveTween = engine::Tween::FromTo<float>(
                        Watch(),
                        [this, from, target](float value) {
                            const float t = std::clamp(value, 0.0f, 1.0f);
                            // All three parts share one progress value: from the locked scale 0.8
                            // to the selected 1.5, halfway gives 1.15.
                            Apply({from.textScale + (target.textScale - from.textScale) * t,
                                   from.shadow + (target.shadow - from.shadow) * t,
                                   from.glowScale + (target.glowScale - from.glowScale) * t});
                        },
                        0.0f, 1.0f, transitionDuration)
                        .SetEase(ease);
    myActiveTween.OnComplete([this, done] {
        // The finished handle is cleared before done runs, so the follow-up step starts with no
        // transition on record.
        myActiveTween = {};
        if (done) {
            (this->*done)();
        }
    });
}

LevelNodeText::Look LevelNodeText::Current() const {
    return {GetTextScale(), GetShadow(), GetGlowScale()};
}

void LevelNodeText::Apply(const Look& look) {
    transform().SetLocalScale(look.textScale);
    if (runtimeMaterial) {
        runtimeMaterial->SetFloat(diffuseShadowId, look.shadow);
    }
    if (glowObjectTransform) {
        glowObjectTransform->transform().SetLocalScale(look.glowScale);
    }
}

engine::Vector3 LevelNodeText::GetTextScale() const {
    return transform().localScale();
}

engine::Vector3 LevelNodeText::GetGlowScale() const {
    // With no glow object this reports the hidden scale, which lets blends run unchanged; Apply
    // then skips the glow.
    return glowObjectTransform ? glowObjectTransform->transform().localScale() : GlowHidden;
}

float LevelNodeText::GetShadow() const {
    return runtimeMaterial ? runtimeMaterial->GetFloat(diffuseShadowId) : 0.0f;
}

void LevelNodeText::StartBreathing() {
    // A second selection must not stack a second pair of swells on the first.
    StopBreathing();
    // The swells are relative to the current scale, so they begin from a fixed one rather than
    // from the selected scale the blend ended on.
    transform().SetLocalScale(PlainScale);
    tweens.push_back(Breathe(xScale, xEase));
    tweens.push_back(Breathe(yScale, yEase));
}

engine::TweenHandle LevelNodeText::Breathe(const engine::Vector3& change, engine::Ease ease) {
    // Half the duration goes each way and Yoyo plays it back, so one full breath lasts
    // breatheDuration.
    return engine::TransformTween::ScaleBy(transform(), change, breatheDuration * 0.5f)
        .SetEase(ease)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void LevelNodeText::StopBreathing() {
    // These tweens loop without end, so they run until killed here; emptying the list afterwards
    // makes a repeated call harmless.
    for (const engine::TweenHandle& tween : tweens) {
        tween.Kill();
    }
    tweens.clear();
}
