#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/look/FigurePose.h"
#include "game/look/PersonRig.h"
#include "game/presentation/Animator.h"

// Moves a passenger figure from its animator's parameters: the idle cycle varied by
// "Idle_Blend" (relaxed, looking around, excited), the walk started by "Move0", the three poses
// held while "Float" is set (picked by "Float_Type"), and the cheering of a seated rider.
// Changes of pose ease over a short moment instead of snapping.
class PersonAnimation : public engine::Behaviour {
public:
    enum class Mode { Idle, Walk, Float, Seated };

    static constexpr float TransitionSeconds = 0.15f;
    static constexpr float WalkCycleSeconds = 0.32f;
    static constexpr int FloatPoseCount = 3;

    PersonAnimation(engine::Ref<Animator> animator, PersonRig rig);

    // Riders in a car sit and cheer whatever the animator says.
    void SetSeated(bool value) { seated = value; }
    bool IsSeated() const { return seated; }

    Mode CurrentMode() const { return mode; }
    const FigurePose& CurrentPose() const { return applied; }

    // The pose of a mode at a moment of its cycle. Float types outside 0 … 2 count as 0; the
    // idle blend is clamped to 0 … 1; the idle sways with the animator's idle cycle.
    static FigurePose PoseFor(Mode mode, float time, float idleBlend, int floatType,
                              float idleCycleSeconds);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    Mode ReadMode() const;
    int ReadFloatType() const;
    float IdleCycle() const;
    void Step(float deltaTime);
    void Apply(const FigurePose& pose);

    engine::Ref<Animator> animator;
    PersonRig rig;
    bool seated = false;
    Mode mode = Mode::Idle;
    int floatType = 0;
    float clock = 0.0f;
    float phase = 0.0f;
    float sinceChange = TransitionSeconds;
    FigurePose from;
    FigurePose applied;
};
