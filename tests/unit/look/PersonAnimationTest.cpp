/*
 * Drives a figure through its person and animator, runs frames, and reads the joint rotations back
 * from the scene to check walking, floating, idling and the change between them. Nothing is drawn,
 * so no renderer is needed. Frame counts are worked out at 60 frames per second, and the waits
 * have to outlast the easing between poses, otherwise a check would read a mixture of two. One
 * test also calls the pose function directly, with a chosen time and no waiting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/math/Quaternion.h"
#include "game/board/Person.h"
#include "game/flow/AppConstants.h"
#include "game/look/LevelLook.h"
#include "game/look/PersonAnimation.h"
#include "game/look/PersonModel.h"
#include "tests/unit/look/LookStage.h"

namespace {

constexpr int FloatBool = Animator::StringToHash(AppConstants::Animation_FloatBool);
constexpr int FloatTypeInt = Animator::StringToHash(AppConstants::Animation_FloatTypeInt);
constexpr int IdleBlend = Animator::StringToHash(AppConstants::Animation_IdleBlendFloat);
constexpr int MoveTrigger = Animator::StringToHash(AppConstants::Animation_MoveTrigger);
constexpr int IdleTrigger = Animator::StringToHash(AppConstants::Animation_IdleTrigger);

// Where the joints of a figure point, read from the scene.
struct Joints {
    engine::Quaternion armLeft;
    engine::Quaternion armRight;
    engine::Quaternion legLeft;
    engine::Quaternion legRight;
    engine::Quaternion head;
    // Height of the body joint above the model's origin, used to see the bobbing of the walk.
    float hipsHeight;
};

// Swing of a limb forwards (+) or backwards (-), in degrees: where its hanging direction points.
float Swing(const engine::Quaternion& q) {
    // A limb at rest points down and gives 0 degrees; one stretched straight along +z gives 90.
    // The sideways part is ignored, so an arm lifted purely to the side does not show up here.
    const engine::Vector3 hanging = q * engine::Vector3(0.0f, -1.0f, 0.0f);
    return glm::degrees(std::atan2(hanging.z, -hanging.y));
}

// The angle has no sign, so adding the spreads of several joints cannot cancel out.
float Spread(const engine::Quaternion& a, const engine::Quaternion& b) {
    return engine::Quaternions::Angle(a, b);
}

// The stage is a member and is therefore built before the constructor body creates the figure in
// it. The other members are plain pointers into that scene and own nothing.
class PersonAnimationTest : public ::testing::Test {
protected:
    PersonAnimationTest() {
        engine::GameObject& object = engine::GameObject::Create("Person");
        object.transform().SetPosition({2.5f, 0.0f, -1.5f});
        person = &LevelLook::MakePerson(object, {2.0f});
        animator = person->GetAnimator();
        model = &object.transform().Find("Model")->gameObject();
        animation = model->GetComponent<PersonAnimation>();
        stage.Frames(2);
    }

    // Rotations are local, so turning the body does not change what a limb reads. The lookups are
    // used without a null check: renaming a joint in the model means changing its path here.
    Joints Read() const {
        auto rotation = [this](const char* path) {
            return model->transform().Find(path)->localRotation();
        };
        return {rotation("Body/ArmLeft"), rotation("Body/ArmRight"),
                rotation("Body/LegLeft"), rotation("Body/LegRight"),
                rotation("Body/Head"),    model->transform().Find("Body")->localPosition().y};
    }

    LookStage stage;
    Person* person = nullptr;
    Animator* animator = nullptr;
    engine::GameObject* model = nullptr;
    PersonAnimation* animation = nullptr;
};

TEST_F(PersonAnimationTest, WalkingSwingsLegsAndArmsInOppositeStrides) {
    person->StartWalkAnimation();
    stage.Frames(30);
    ASSERT_EQ(animation->CurrentMode(), PersonAnimation::Mode::Walk);
    float legMin = 0.0f;
    float legMax = 0.0f;
    // These starting values work for hip heights between 0 and 1; a taller figure would leave the
    // lowest value stuck at 1.
    float lowest = 1.0f;
    float highest = 0.0f;
    // One whole cycle and a frame to spare, so both extremes are met wherever in the stride the
    // loop begins. A cycle of 0.5 seconds would give 31 frames.
    const int cycle = static_cast<int>(std::ceil(PersonAnimation::WalkCycleSeconds * 60.0f)) + 1;
    for (int frame = 0; frame < cycle; ++frame) {
        stage.Frames(1);
        const Joints joints = Read();
        const float left = Swing(joints.legLeft);
        legMin = std::min(legMin, left);
        legMax = std::max(legMax, left);
        lowest = std::min(lowest, joints.hipsHeight);
        highest = std::max(highest, joints.hipsHeight);
        // Legs mirror each other; each arm swings against the leg on its side.
        EXPECT_NEAR(left, -Swing(joints.legRight), 0.5f);
        // A product of zero or less means opposite directions; zero is allowed for the moment when
        // a limb passes its rest position.
        EXPECT_LE(left * Swing(joints.armLeft), 0.0f);
        EXPECT_LE(Swing(joints.legRight) * Swing(joints.armRight), 0.0f);
    }
    EXPECT_GT(legMax, 25.0f);
    EXPECT_LT(legMin, -25.0f);
    // Each stride bobs the body.
    EXPECT_GT(highest - lowest, 0.02f);

    person->StopWalkAnimation();
    stage.Frames(30);
    EXPECT_EQ(animation->CurrentMode(), PersonAnimation::Mode::Idle);
    EXPECT_LT(std::fabs(Swing(Read().legLeft)), 5.0f);
}

TEST_F(PersonAnimationTest, EachFloatPoseIsHeldStillAndTheThreeDiffer) {
    std::vector<Joints> poses;
    for (int type = 0; type < PersonAnimation::FloatPoseCount; ++type) {
        // The type is set before the flag, so the first float begins in the right pose. In later
        // passes the flag is already on and the figure changes from one float pose straight to the
        // next.
        animator->SetInteger(FloatTypeInt, type);
        animator->SetBool(FloatBool, true);
        stage.Frames(30);
        ASSERT_EQ(animation->CurrentMode(), PersonAnimation::Mode::Float);
        const Joints held = Read();
        // Another 45 frames would show up any swaying that goes on after the pose has been
        // reached.
        stage.Frames(45);
        const Joints later = Read();
        // Degrees; identical rotations read up to about 0.04 through the float arc cosine.
        EXPECT_LT(Spread(held.armLeft, later.armLeft), 0.1f) << "type " << type;
        EXPECT_LT(Spread(held.armRight, later.armRight), 0.1f) << "type " << type;
        EXPECT_LT(Spread(held.legLeft, later.legLeft), 0.1f) << "type " << type;
        EXPECT_LT(Spread(held.legRight, later.legRight), 0.1f) << "type " << type;
        EXPECT_LT(Spread(held.head, later.head), 0.1f) << "type " << type;
        poses.push_back(held);
    }
    // Compares each pair once: 0 with 1, 0 with 2, then 1 with 2. Arm and leg are added up, so two
    // poses may share one of them and still count as different.
    for (std::size_t a = 0; a < poses.size(); ++a) {
        for (std::size_t b = a + 1; b < poses.size(); ++b) {
            const float difference = Spread(poses[a].armLeft, poses[b].armLeft) +
                                     Spread(poses[a].legLeft, poses[b].legLeft);
            EXPECT_GT(difference, 30.0f) << "types " << a << " and " << b;
        }
    }
    animator->SetBool(FloatBool, false);
    stage.Frames(30);
    EXPECT_EQ(animation->CurrentMode(), PersonAnimation::Mode::Idle);
}

TEST_F(PersonAnimationTest, APoseChangeEasesInsteadOfSnapping) {
    const Joints before = Read();
    animator->SetInteger(FloatTypeInt, 0);
    animator->SetBool(FloatBool, true);
    stage.Frames(1);
    const Joints first = Read();
    // The cast drops the fraction and the 2 makes up for it: a transition of 0.25 seconds would
    // wait 17 frames.
    stage.Frames(static_cast<int>(PersonAnimation::TransitionSeconds * 60.0f) + 2);
    const Joints settled = Read();
    const float whole = Spread(before.armLeft, settled.armLeft);
    // The change has to be large, or the limit of half of it for the first frame would prove
    // little.
    ASSERT_GT(whole, 90.0f);
    const float firstStep = Spread(before.armLeft, first.armLeft);
    EXPECT_GT(firstStep, 0.0f);
    EXPECT_LT(firstStep, whole * 0.5f);
}

TEST_F(PersonAnimationTest, TheIdleBlendChangesTheIdlePose) {
    for (float time : {0.3f, 1.1f, 2.7f}) {
        const FigurePose relaxed =
            PersonAnimation::PoseFor(PersonAnimation::Mode::Idle, time, 0.0f, 0, 2.0f);
        const FigurePose excited =
            PersonAnimation::PoseFor(PersonAnimation::Mode::Idle, time, 1.0f, 0, 2.0f);
        // The same moment is used for both poses, so the difference comes from the blend alone and
        // not from the idle movement.
        EXPECT_GT(std::fabs(excited.armRight.z - relaxed.armRight.z), 20.0f);
        // Out of range blends and float types count as their nearest valid value.
        const FigurePose below =
            PersonAnimation::PoseFor(PersonAnimation::Mode::Idle, time, -3.0f, 0, 2.0f);
        EXPECT_EQ(below.armRight, relaxed.armRight);
        // Type 7 does not exist and is expected to give the same left arm as type 0.
        const FigurePose odd =
            PersonAnimation::PoseFor(PersonAnimation::Mode::Float, time, 0.0f, 7, 2.0f);
        const FigurePose first =
            PersonAnimation::PoseFor(PersonAnimation::Mode::Float, time, 0.0f, 0, 2.0f);
        EXPECT_EQ(odd.armLeft, first.armLeft);
    }
    animator->SetFloat(IdleBlend, 1.0f);
    stage.Frames(20);
    // Swing does not see a sideways lift, so the z part of the current pose is added to it.
    EXPECT_GT(std::fabs(Swing(Read().armRight)) + std::fabs(animation->CurrentPose().armRight.z),
              30.0f);
}

TEST_F(PersonAnimationTest, TriggersSetOnTheAnimatorDriveTheFigure) {
    // Sets the triggers without going through the person's walk methods. Three frames are enough
    // for the mode to change, even if the pose is still easing.
    animator->SetTrigger(MoveTrigger);
    stage.Frames(3);
    EXPECT_EQ(animation->CurrentMode(), PersonAnimation::Mode::Walk);
    animator->SetTrigger(IdleTrigger);
    stage.Frames(3);
    EXPECT_EQ(animation->CurrentMode(), PersonAnimation::Mode::Idle);
}

}  // namespace
