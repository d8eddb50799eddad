/*
 * Runs one passenger figure: its colour and outline, its hit box and headwear, and its moves out
 * of a spawner, down onto a cell, to the waiting line and into a vehicle. The moves are tweens,
 * mostly kept in handles, and a walk or a boarding first ends a spawn or landing still under way
 * so that they do not compete for the position. When a spawn, walk or boarding ends, its callback
 * stops the walk animation and resets the rotation before it tells the caller. Awake must run
 * before colours or outlines can show, because it makes the material copies they are written to.
 */
#include "game/board/Person.h"

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include <glm/common.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/math/Hsv.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/TransformTween.h"
#include "engine/tween/Tween.h"
#include "game/board/BoardFeedback.h"
#include "game/board/GridNode.h"
#include "game/flow/AppConstants.h"
#include "game/flow/GameManager.h"

namespace {
constexpr int IdleTrigger = Animator::StringToHash(AppConstants::Animation_IdleTrigger);
constexpr int MoveTrigger = Animator::StringToHash(AppConstants::Animation_MoveTrigger);
constexpr int FloatBool = Animator::StringToHash(AppConstants::Animation_FloatBool);
constexpr int FloatTypeInt = Animator::StringToHash(AppConstants::Animation_FloatTypeInt);
// StartFloatAnimation passes this as the upper bound when it picks a pose at random.
constexpr int FloatPoseCount = 3;
}  // namespace

Person::Person(PersonParts parts)
    : myAnimator(std::move(parts.animator)),
      normalMaterial(std::move(parts.normalMaterial)),
      outlineMaterial(std::move(parts.outlineMaterial)),
      myRenderers(std::move(parts.renderers)),
      headWear(std::move(parts.headWear)),
      shadowGroup(std::move(parts.shadowGroup)) {}

// Copies the materials so that colouring this figure does not recolour others built from the same
// ones. The copies must exist before SetOutLine, which puts one of them on the renderers, and
// activeHeadwear is cleared before FitHitBox so that no hat is counted.
void Person::Awake() {
    if (normalMaterial) {
        myRuntimeNormalMaterial = std::make_shared<engine::Material>(*normalMaterial);
    }
    if (outlineMaterial) {
        myRuntimeOutlineMaterial = std::make_shared<engine::Material>(*outlineMaterial);
        myRuntimeOutlineMaterial->SetFloat(engine::Material::OutlineWidthId,
                                           AppConstants::OutlineWidth);
    }
    SetOutLine(false);
    activeHeadwear = -1;
    FitHitBox();
}

// Fits one box, in the figure's own axes, around its body meshes and the headwear it is wearing.
// It runs again when the headwear changes, and reuses the collider it made the first time.
void Person::FitHitBox() {
    // The bounds start inside out, so the first corner taken replaces both.
    engine::Vector3 low(std::numeric_limits<float>::max());
    engine::Vector3 high(std::numeric_limits<float>::lowest());
    const auto take = [&](const engine::MeshRenderer& renderer) {
        const engine::Mesh* mesh = renderer.mesh().get();
        if (!mesh) {
            return;
        }
        const engine::Vector3 a = mesh->boundsMin();
        const engine::Vector3 b = mesh->boundsMax();
        for (int corner = 0; corner < 8; ++corner) {
            // The three bits of `corner` pick low or high per axis: 5 is binary 101, which gives
            // b.x, a.y, b.z. All eight corners are needed because a rotated part can have its
            // extreme at any of them.
            const engine::Vector3 local{corner & 1 ? b.x : a.x, corner & 2 ? b.y : a.y,
                                        corner & 4 ? b.z : a.z};
            // Goes through world space, since each renderer may have a position, rotation and
            // scale of its own.
            const engine::Vector3 inFigure =
                transform().InverseTransformPoint(renderer.transform().TransformPoint(local));
            low = glm::min(low, inFigure);
            high = glm::max(high, inFigure);
        }
    };
    for (const auto& renderer : myRenderers) {
        if (renderer) {
            take(*renderer);
        }
    }
    if (activeHeadwear >= 0 && activeHeadwear < GetHeadWearCount() && headWear[activeHeadwear]) {
        if (auto* hat = headWear[activeHeadwear]->GetComponent<engine::MeshRenderer>()) {
            take(*hat);
        }
    }
    // Still inside out means no mesh was found; any earlier hit box is then left as it is.
    if (low.x > high.x) {
        return;
    }
    if (!hitBox) {
        hitBox = &gameObject().AddComponent<engine::BoxCollider>();
        gameObject().SetLayer(AppConstants::PersonLayer);
    }
    hitBox->SetCenter((low + high) * 0.5f);
    hitBox->SetSize(high - low);
}

// Records whether the figure may move and shows it by the outline; SetMovableVisuals changes the
// look alone.
void Person::SetMovable(bool movable) {
    canMove = movable;
    SetMovableVisuals(movable);
}

void Person::SetMovableVisuals(bool movable) {
    SetOutLine(movable);
}

// Switches by swapping which material copy the renderers share. Because they hold the copy itself,
// a later ApplyColorToMaterial shows without assigning it again.
void Person::SetOutLine(bool enabled) {
    outlined = enabled;
    const auto& copy = enabled ? myRuntimeOutlineMaterial : myRuntimeNormalMaterial;
    if (!copy) {
        return;
    }
    for (const auto& renderer : myRenderers) {
        if (renderer) {
            renderer->SetSharedMaterial(copy);
        }
    }
}

// Colours both copies, whichever is in use, so that switching the outline later needs no
// recolouring. Does nothing unless Awake has made both.
void Person::ApplyColorToMaterial() {
    if (!myRuntimeNormalMaterial || !myRuntimeOutlineMaterial) {
        return;
    }
    engine::Color color = GameManager::ColorOf(myColor);
    myRuntimeNormalMaterial->SetColor(engine::Material::ColorId, color);
    myRuntimeOutlineMaterial->SetColor(engine::Material::ColorId, color);
    myRuntimeOutlineMaterial->SetColor(engine::Material::OutlineColorId, GetOutlineColor(color));
}

// Keeps the hue of the body colour and replaces saturation and value with fixed ones, so outlines
// differ between colours only in hue.
engine::Color Person::GetOutlineColor(engine::Color color) {
    engine::Hsv hsv = engine::Hsv::FromColor(color);
    return engine::Hsv{hsv.h, AppConstants::OutlineSaturation, AppConstants::OutlineValue}.ToColor(
        1.0f);
}

void Person::FaceTowards(engine::Vector3 target) {
    engine::Vector3 direction = target - transform().position();
    // Dropping the height keeps the figure upright when the target is higher or lower.
    direction.y = 0.0f;
    // A target straight above or below, or at the figure's own spot, leaves no direction;
    // normalizing it would divide by zero, so the rotation is kept.
    if (glm::length(direction) > 1e-5f) {
        transform().SetRotation(engine::Quaternions::LookRotation(glm::normalize(direction)));
    }
}

// Linear easing keeps the speed even within a step, so a walk over several cells does not slow
// down at each one.
engine::TweenHandle Person::MoveLinear(engine::Vector3 target, float duration) {
    return engine::TransformTween::Move(transform(), target, duration)
        .SetEase(engine::Ease::Linear)
        .SetLink(Watch());
}

engine::TweenHandle Person::FollowNode(const GridNode* node, float duration) {
    engine::Transform* body = &transform();
    // The start is read on the first step, when the previous move has just ended.
    auto start = std::make_shared<std::optional<engine::Vector3>>();
    return engine::Tween::FromTo<float>(
               Watch(),
               [body, node, start](const float& t) {
                   if (!*start) {
                       *start = body->position();
                   }
                   // The node's position is read again on every step, so the figure still ends on
                   // the node if it moves during the walk.
                   body->SetPosition(engine::Vectors::Lerp(**start, node->WorldPosition(), t));
               },
               0.0f, 1.0f, duration)
        .SetEase(engine::Ease::Linear);
}

// Walks through the waypoints in order. With three of them, the first two are fixed points read
// now, and the last is followed live. A call during a walk is ignored.
void Person::MoveToTheWaitingLine(const std::vector<GridNode*>& waypoints) {
    if (movementSequence.IsActive()) {
        engine::Log::Info("Sequence not null, returning");
        return;
    }
    FinishSpawning();
    FinishLanding();
    movementSequence = engine::Tween::Sequence();
    movementSequence.SetLink(Watch());
    for (std::size_t i = 0; i < waypoints.size(); ++i) {
        const GridNode* node = waypoints[i];
        if (i + 1 < waypoints.size()) {
            engine::Vector3 target = node->WorldPosition();
            // Turning is a callback in the sequence because the direction depends on where the
            // figure stands when that step begins.
            movementSequence.AppendCallback([this, target] { FaceTowards(target); });
            movementSequence.Append(
                MoveLinear(target, AppConstants::PersonStepBetweenNodesTweenDuration));
        } else {
            movementSequence.AppendCallback([this, node] { FaceTowards(node->WorldPosition()); });
            movementSequence.Append(
                FollowNode(node, AppConstants::PersonLastNodeToQueueTweenDuration));
        }
    }
    if (!waypoints.empty()) {
        StartWalkAnimation();
    }
    movementSequence.OnComplete([this] {
        StopWalkAnimation();
        // The handle is cleared before the listeners run, so they find the figure no longer
        // walking and can start its next move.
        movementSequence = {};
        transform().SetRotation(engine::Quaternions::Identity);
        OnReachedEnd.Raise(this);
        // Listeners serve one walk; without this the next arrival would call them again.
        OnReachedEnd.Clear();
    });
}

void Person::MoveToTheVehicle(engine::Vector3 point, float duration, std::function<void()> action) {
    // Tests the id and not IsActive, so the handle of a finished boarding still blocks a second
    // one. The action passed to an ignored call is dropped.
    if (boardingTween.id() != engine::TweenId{}) {
        return;
    }
    FinishSpawning();
    FinishLanding();
    if (movementSequence.IsActive()) {
        // Boarding straight from the walk: the walk must not pull the figure back to its slot.
        movementSequence.Kill();
        movementSequence = {};
        // The walk that was cut short will not arrive, so those waiting for its arrival are let
        // go.
        OnReachedEnd.Clear();
    }
    FaceTowards(point);
    boardingAction = std::move(action);
    boardingTween = MoveLinear(point, duration);
    boardingTween.OnComplete([this] {
        transform().SetRotation(engine::Quaternions::Identity);
        StopWalkAnimation();
        BoardFeedback::Play(SoundEffect::PersonSitInVehicle);
        // The action is moved out and the member cleared before the call, so it runs once and may
        // itself set up something new.
        if (auto done = std::move(boardingAction)) {
            boardingAction = nullptr;
            done();
        }
    });
    // A figure that boards straight from its walk is already playing the walk animation.
    if (!isWalking) {
        StartWalkAnimation();
    }
}

// Walks the figure out to `point` and then runs `action`. A call while an earlier spawn is running
// is ignored, along with its action.
void Person::SpawnFromSpawner(engine::Vector3 point, std::function<void()> action) {
    if (spawningTween.IsActive()) {
        return;
    }
    FaceTowards(point);
    spawningAction = std::move(action);
    spawningTween = MoveLinear(point, AppConstants::SpawnPersonTweenDuration);
    spawningTween.OnComplete([this] {
        StopWalkAnimation();
        transform().SetRotation(engine::Quaternions::Identity);
        // Cleared before the action runs, so that an action which sends the figure on does not
        // make FinishSpawning complete this same tween again.
        spawningTween = {};
        if (auto done = std::move(spawningAction)) {
            spawningAction = nullptr;
            done();
        }
    });
    StartWalkAnimation();
}

// Shrinks the figure to nothing; the InBack ease makes it swell a little first. `seated` is called
// while the figure is still active, and the scale stays at zero afterwards.
void Person::VanishIntoVehicle(std::function<void()> seated) {
    engine::TransformTween::Scale(transform(), engine::Vectors::Zero,
                                  AppConstants::PersonTeleportingDelay)
        .SetEase(engine::Ease::InBack, AppConstants::BackEasePersonOvershoot)
        .SetLink(Watch())
        .OnComplete([this, seated = std::move(seated)] {
            if (seated) {
                seated();
            }
            gameObject().SetActive(false);
        });
}

// Completes the tween instead of killing it, because the closing work and the caller's action sit
// in its OnComplete.
void Person::FinishSpawning() {
    if (spawningTween.IsActive()) {
        spawningTween.Complete();
    }
}

// Lands in two stages, across and then down. From (1, 4, 1) to a cell at (3, 0, 5) with standing
// height 0.5, the figure goes to (3, 4, 5) and then to (3, 0.5, 5); the cell's own height is not
// used. The float animation stops as the lowering starts, and the shadow appears when it ends.
void Person::LandOnCell(engine::Vector3 cell, float standingHeight, float moveSeconds,
                        float lowerSeconds) {
    FinishLanding();
    engine::Transform* body = &transform();
    landingPoint = {cell.x, standingHeight, cell.z};
    landingMove =
        engine::TransformTween::Move(*body, {cell.x, body->position().y, cell.z}, moveSeconds)
            .SetLink(Watch());
    landingMove.OnComplete([this, body, standingHeight, lowerSeconds] {
        landingLower =
            engine::TransformTween::MoveY(*body, standingHeight, lowerSeconds).SetLink(Watch());
        landingLower.OnComplete([this] { SetShadowState(true); });
        StopFloatAnimation();
    });
}

void Person::FinishLanding() {
    if (!IsLanding()) {
        return;
    }
    // Either stage may be running, so both are killed, and the end state they would have reached
    // is set by hand: position, float animation off, shadow on.
    landingMove.Kill();
    landingLower.Kill();
    transform().SetPosition(landingPoint);
    StopFloatAnimation();
    SetShadowState(true);
}

void Person::StartWalkAnimation() {
    if (isWalking) {
        engine::Log::Info("Already Walking");
        return;
    }
    isWalking = true;
    if (Animator* animator = myAnimator.get()) {
        // Root motion is off while walking so that the clip does not move the figure on top of the
        // tween.
        animator->SetApplyRootMotion(false);
        animator->SetTrigger(MoveTrigger);
    }
}

void Person::StopWalkAnimation() {
    if (!isWalking) {
        engine::Log::Info("Already Idle");
        return;
    }
    if (Animator* animator = myAnimator.get()) {
        animator->SetTrigger(IdleTrigger);
        animator->SetApplyRootMotion(true);
    }
    isWalking = false;
}

void Person::StartFloatAnimation() {
    if (Animator* animator = myAnimator.get()) {
        // The pose is chosen before the flag is set, so it is already in place when floating
        // begins.
        animator->SetInteger(FloatTypeInt, engine::Random::Range(0, FloatPoseCount));
        animator->SetBool(FloatBool, true);
    }
}

void Person::StopFloatAnimation() {
    if (Animator* animator = myAnimator.get()) {
        animator->SetBool(FloatBool, false);
    }
}

// Ignored during a walk, whose last step follows its node by itself.
void Person::MoveToNodePosition(engine::Vector3 position) {
    if (movementSequence.IsActive()) {
        return;
    }
    transform().SetPosition(position);
}

void Person::SetHeadWear(int index) {
    int count = GetHeadWearCount();
    // The old piece is hidden before the new one is shown, so picking the same index again leaves
    // it visible.
    if (activeHeadwear >= 0 && activeHeadwear < count && headWear[activeHeadwear]) {
        headWear[activeHeadwear]->SetActive(false);
    }
    if (index >= 0 && index < count && headWear[index]) {
        headWear[index]->SetActive(true);
        activeHeadwear = index;
        FitHitBox();
    }
}

// With no headwear, SetHeadWear's range check rejects whatever index is drawn.
void Person::ApplyRandomHeadwear() {
    SetHeadWear(engine::Random::Range(0, GetHeadWearCount()));
}

void Person::SetShadowState(bool visible) {
    if (engine::GameObject* shadow = shadowGroup.get()) {
        shadow->SetActive(visible);
    }
}

void Person::DestroySelf() {
    engine::GameObject::Destroy(gameObject());
}
