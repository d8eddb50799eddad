/*
 * Computes a figure's pose from a mode and a time, and writes it to the joints of its rig. Start
 * picks the first pose and a time offset; after that, each LateUpdate reads the mode from the
 * seated flag and the animator, asks PoseFor for the target pose, eases towards it and applies the
 * result. The pose functions keep no state, so everything that lasts between frames is in the
 * clock, the offset and the two stored poses.
 */
#include "game/look/PersonAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "game/flow/AppConstants.h"

namespace {
constexpr float Tau = 6.2831853f;
constexpr int FloatBool = Animator::StringToHash(AppConstants::Animation_FloatBool);
constexpr int FloatTypeInt = Animator::StringToHash(AppConstants::Animation_FloatTypeInt);
constexpr int IdleBlendFloat = Animator::StringToHash(AppConstants::Animation_IdleBlendFloat);

// Stays within −1 … 1 and is zero at time zero; the period must not be zero.
float Wave(float time, float period) {
    return std::sin(Tau * time / period);
}

// Arms: positive z lifts the right arm outwards, negative the left; negative x swings forward.
// Breathing and looking about follow the idle cycle, so a pose change at its end looks natural.
FigurePose Relaxed(float time, float cycle) {
    // The arms get opposite signs, so both swing out together, between 5 and 9 degrees from the
    // body.
    FigurePose pose;
    pose.lift = 0.008f * Wave(time, cycle);
    pose.armLeft = {0.0f, 0.0f, -7.0f - 2.0f * Wave(time, cycle)};
    pose.armRight = {0.0f, 0.0f, 7.0f + 2.0f * Wave(time, cycle)};
    return pose;
}

FigurePose LookingAround(float time, float cycle) {
    FigurePose pose;
    pose.lift = 0.01f * Wave(time, cycle);
    pose.hips = {0.0f, 0.0f, 3.0f * Wave(time, 2.0f * cycle)};
    // The head takes two cycles for one sweep to both sides, so at the end of every cycle the sine
    // is zero and the figure looks straight ahead.
    pose.head = {-4.0f, 32.0f * Wave(time, 2.0f * cycle), 0.0f};
    pose.armLeft = {-10.0f, 0.0f, -14.0f};
    pose.armRight = {-10.0f, 0.0f, 14.0f};
    return pose;
}

FigurePose Excited(float time) {
    // The absolute value turns one wave per second into two hops and keeps the lift from going
    // below the rest height.
    const float hop = std::fabs(Wave(time, 1.0f));
    const float wave = Wave(time, 0.5f);
    FigurePose pose;
    pose.lift = 0.03f * hop;
    pose.head = {-6.0f, 0.0f, 8.0f * Wave(time, 2.0f)};
    pose.armLeft = {0.0f, 0.0f, -55.0f - 15.0f * wave};
    pose.armRight = {0.0f, 0.0f, 55.0f + 15.0f * wave};
    pose.legLeft = {0.0f, 0.0f, -4.0f * hop};
    pose.legRight = {0.0f, 0.0f, 4.0f * hop};
    return pose;
}

FigurePose Idle(float time, float blend, float cycle) {
    blend = std::clamp(blend, 0.0f, 1.0f);
    // Both halves meet in LookingAround at 0.5, so the blend has no jump. A blend of 0.25 is
    // halfway between Relaxed and LookingAround, 0.75 halfway between LookingAround and Excited.
    if (blend < 0.5f) {
        return FigurePose::Lerp(Relaxed(time, cycle), LookingAround(time, cycle), blend * 2.0f);
    }
    return FigurePose::Lerp(LookingAround(time, cycle), Excited(time), (blend - 0.5f) * 2.0f);
}

FigurePose Walk(float time) {
    const float swing = Wave(time, PersonAnimation::WalkCycleSeconds);
    FigurePose pose;
    // Rises twice per cycle, once per step, and is highest when the legs are furthest apart.
    pose.lift = 0.045f * std::fabs(swing);
    pose.hips = {8.0f, 0.0f, 0.0f};
    // The head hangs from the hips, so this takes back most of their lean of 8 degrees.
    pose.head = {-6.0f, 0.0f, 0.0f};
    pose.legLeft = {-38.0f * swing, 0.0f, 0.0f};
    pose.legRight = {38.0f * swing, 0.0f, 0.0f};
    // Each arm swings against the leg on its own side.
    pose.armLeft = {42.0f * swing, 0.0f, -8.0f};
    pose.armRight = {-42.0f * swing, 0.0f, 8.0f};
    return pose;
}

// Lifted off the board: each pose is held still until the figure is put down.
FigurePose Float(int type) {
    FigurePose pose;
    switch (type) {
        case 1:  // star
            pose.head = {0.0f, 0.0f, 6.0f};
            pose.armLeft = {0.0f, 0.0f, -95.0f};
            pose.armRight = {0.0f, 0.0f, 95.0f};
            pose.legLeft = {0.0f, 0.0f, -26.0f};
            pose.legRight = {0.0f, 0.0f, 26.0f};
            break;
        case 2:  // curled up in surprise
            pose.hips = {12.0f, 0.0f, 0.0f};
            pose.head = {-18.0f, 0.0f, 0.0f};
            pose.armLeft = {-75.0f, 0.0f, -12.0f};
            pose.armRight = {-75.0f, 0.0f, 12.0f};
            pose.legLeft = {-70.0f, 0.0f, 0.0f};
            pose.legRight = {-55.0f, 0.0f, 0.0f};
            break;
        default:  // hands up
            pose.head = {-12.0f, 0.0f, 0.0f};
            pose.armLeft = {0.0f, 0.0f, -155.0f};
            pose.armRight = {0.0f, 0.0f, 155.0f};
            pose.legLeft = {-12.0f, 0.0f, -8.0f};
            pose.legRight = {8.0f, 0.0f, 8.0f};
            break;
    }
    return pose;
}

FigurePose Seated(float time) {
    const float wave = Wave(time, 0.9f);
    FigurePose pose;
    pose.head = {-8.0f, 0.0f, 6.0f * Wave(time, 1.8f)};
    // The wave has the same sign for both arms, so they sway to one side together, unlike the
    // mirrored arms of Excited.
    pose.armLeft = {0.0f, 0.0f, -145.0f - 12.0f * wave};
    pose.armRight = {0.0f, 0.0f, 145.0f - 12.0f * wave};
    pose.legLeft = {-85.0f, 0.0f, -4.0f};
    pose.legRight = {-85.0f, 0.0f, 4.0f};
    return pose;
}

// Does nothing when the joint no longer exists.
void Turn(const engine::Ref<engine::GameObject>& joint, const engine::Vector3& euler) {
    if (engine::GameObject* object = joint.get()) {
        object->transform().SetLocalRotation(engine::Quaternions::Euler(euler));
    }
}
}  // namespace

PersonAnimation::PersonAnimation(engine::Ref<Animator> animator, PersonRig rig)
    : animator(std::move(animator)), rig(std::move(rig)) {}

FigurePose PersonAnimation::PoseFor(Mode mode, float time, float idleBlend, int floatType,
                                    float idleCycleSeconds) {
    switch (mode) {
        case Mode::Walk:
            return Walk(time);
        case Mode::Float:
            return Float(floatType >= 0 && floatType < FloatPoseCount ? floatType : 0);
        case Mode::Seated:
            return Seated(time);
        case Mode::Idle:
            break;
    }
    // Also the way out for a mode outside the enumeration. The cycle is divided by in Wave, so one
    // that is not positive is replaced by two seconds.
    return Idle(time, idleBlend, idleCycleSeconds > 0.0f ? idleCycleSeconds : 2.0f);
}

void PersonAnimation::Start() {
    // Neighbours should not bob in step; where a figure first stands is a free, repeatable seed.
    const engine::Vector3 at = transform().position();
    // An offset of 0 up to 4 seconds. At x = 2, z = 1 the sum is 1.879, its fraction 0.879, and
    // the offset about 3.5 seconds.
    phase = std::fabs(std::fmod(at.x * 0.731f + at.z * 0.417f, 1.0f)) * 4.0f;
    mode = ReadMode();
    floatType = ReadFloatType();
    applied = PoseFor(mode, phase, 0.0f, floatType, IdleCycle());
    // With equal poses and a finished transition time, the first step shows its target without
    // easing. The joints are not touched until that step.
    from = applied;
}

// The order sets the priority: seated beats floating, floating beats walking. Without an animator
// a figure that is not seated idles.
PersonAnimation::Mode PersonAnimation::ReadMode() const {
    if (seated) {
        return Mode::Seated;
    }
    const Animator* parameters = animator.get();
    if (!parameters) {
        return Mode::Idle;
    }
    if (parameters->GetBool(FloatBool)) {
        return Mode::Float;
    }
    return parameters->state() == Animator::State::Walk ? Mode::Walk : Mode::Idle;
}

float PersonAnimation::IdleCycle() const {
    const Animator* parameters = animator.get();
    return parameters ? parameters->idleCycleSeconds() : 2.0f;
}

int PersonAnimation::ReadFloatType() const {
    const Animator* parameters = animator.get();
    return parameters ? parameters->GetInteger(FloatTypeInt) : 0;
}

void PersonAnimation::LateUpdate() {
    Step(engine::Time::deltaTime());
}

void PersonAnimation::Step(float deltaTime) {
    clock += deltaTime;
    const Mode next = ReadMode();
    const int nextFloat = ReadFloatType();
    // A new float type matters only while floating; in other modes it is picked up with the next
    // change of mode.
    if (next != mode || (next == Mode::Float && nextFloat != floatType)) {
        mode = next;
        floatType = nextFloat;
        // Starts from the pose shown last, even one in the middle of an earlier transition, so an
        // interrupted change does not jump.
        from = applied;
        sinceChange = 0.0f;
    }
    sinceChange += deltaTime;
    const Animator* parameters = animator.get();
    const float blend = parameters ? parameters->GetFloat(IdleBlendFloat) : 0.0f;
    // The clock is not reset on a change of mode, so a walk can begin anywhere in its cycle.
    const FigurePose target = PoseFor(mode, clock + phase, blend, floatType, IdleCycle());
    const float t = std::clamp(sinceChange / TransitionSeconds, 0.0f, 1.0f);
    // Smoothstep, slow at both ends: 0.05 seconds into the change t is 0.33 and the weight 0.26.
    // The target keeps moving meanwhile, and once t reaches 1 it is used as it is.
    applied = t >= 1.0f ? target : FigurePose::Lerp(from, target, t * t * (3.0f - 2.0f * t));
    Apply(applied);
}

void PersonAnimation::Apply(const FigurePose& pose) {
    if (engine::GameObject* hips = rig.hips.get()) {
        // Set from the rest position each time, so lifts never add up. Joints under the hips move
        // along with them.
        hips->transform().SetLocalPosition(rig.hipsRest + engine::Vector3(0.0f, pose.lift, 0.0f));
        hips->transform().SetLocalRotation(engine::Quaternions::Euler(pose.hips));
    }
    Turn(rig.head, pose.head);
    Turn(rig.armLeft, pose.armLeft);
    Turn(rig.armRight, pose.armRight);
    Turn(rig.legLeft, pose.legLeft);
    Turn(rig.legRight, pose.legRight);
}
