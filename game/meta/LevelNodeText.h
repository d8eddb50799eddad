#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/render/Material.h"
#include "engine/render/TextMesh3D.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

// A level node's number: its scale, its "_Diffuse" shadow and the glow behind it tell locked,
// unlocked and selected apart, and a selected number breathes.
class LevelNodeText : public engine::Behaviour {
public:
    // Scene set-up, before the first frame: the glow quad behind the number.
    void SetGlow(engine::GameObject* glow) { glowObjectTransform = glow; }

    void InitObject();
    void SetUnlocked(bool animate);
    void SetLocked(bool animate);
    void SetSelected(bool animate);
    void SetIndex(const std::string& text);
    // Stops the running change, not the breathing.
    void HandleTween();

    std::string GetIndex() const;
    engine::Vector3 GetTextScale() const;
    engine::Vector3 GetGlowScale() const;
    float GetShadow() const;
    bool IsBreathing() const { return !tweens.empty(); }
    bool IsChanging() const { return myActiveTween.IsActive(); }

    static constexpr float DefaultTransitionDuration = 0.5f;
    static constexpr float DefaultDiffuseIntensity = 0.4f;
    static constexpr float DefaultBreatheDuration = 1.8f;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Look {
        engine::Vector3 textScale;
        float shadow;
        engine::Vector3 glowScale;
    };

    Look Current() const;
    void Apply(const Look& look);
    // Moves to the target over transitionDuration (or at once), then calls done.
    void ChangeTo(const Look& target, bool animate, engine::Ease ease,
                  void (LevelNodeText::*done)());
    void StopBreathing();
    void StartBreathing();
    engine::TweenHandle Breathe(const engine::Vector3& change, engine::Ease ease);

    engine::Material* runtimeMaterial = nullptr;
    engine::Ref<engine::TextMesh3D> myTMP;
    engine::Ref<engine::GameObject> glowObjectTransform;
    float transitionDuration = DefaultTransitionDuration;
    int diffuseShadowId = 0;
    engine::TweenHandle myActiveTween;
    float diffuseIntensity = DefaultDiffuseIntensity;
    engine::Vector3 xScale{1.2f, 0.0f, 0.0f};
    engine::Vector3 yScale{0.0f, 1.4f, 0.0f};
    float breatheDuration = DefaultBreatheDuration;
    engine::Ease xEase = engine::Ease::InCubic;
    engine::Ease yEase = engine::Ease::OutCubic;
    std::vector<engine::TweenHandle> tweens;
};
