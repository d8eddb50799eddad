#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenHandle.h"
#include "game/board/ColorName.h"
#include "game/board/PersonParts.h"
#include "game/presentation/Animator.h"

class GridNode;

// A passenger figure: stands on a cell, walks to a waiting slot, walks into a car, steps out of
// a spawner, and shows by its outline whether it can leave the board.
class Person : public engine::Behaviour {
public:
    // One-shot: raised when the walk to the waiting line ends, then every listener is dropped.
    engine::Event<Person*> OnReachedEnd;

    Person() = default;
    explicit Person(PersonParts parts);

    bool CanMove() const { return canMove; }
    void SetMovable(bool movable);
    void SetMovableVisuals(bool movable);
    void SetOutLine(bool enabled);
    bool IsOutlined() const { return outlined; }

    void ApplyColorToMaterial();
    static engine::Color GetOutlineColor(engine::Color color);
    void SetColorName(ColorName color) { myColor = color; }
    ColorName GetColorName() const { return myColor; }
    void SetEquals(const Person& other) { myColor = other.myColor; }

    // Steps through the cells, then to the last waypoint (the waiting slot), which it follows if
    // the slot moves meanwhile.
    void MoveToTheWaitingLine(const std::vector<GridNode*>& waypoints);
    // A figure boards once; later calls are ignored.
    void MoveToTheVehicle(engine::Vector3 point, float duration, std::function<void()> action);
    void SpawnFromSpawner(engine::Vector3 point, std::function<void()> action);
    // Shrinks away into the car, then runs `seated` and hides the figure.
    void VanishIntoVehicle(std::function<void()> seated);
    // Ends a walk out of a spawner at once, so nothing else moves the figure meanwhile.
    void FinishSpawning();
    // Settles a swapped figure on its new cell: across to it, then down to `standingHeight`;
    // the float pose ends when it is over the cell, the shadow returns once it is down.
    void LandOnCell(engine::Vector3 cell, float standingHeight, float moveSeconds,
                    float lowerSeconds);
    // Ends a swap landing at once, standing on its cell, so a walk starts from there.
    void FinishLanding();
    bool IsLanding() const { return landingMove.IsActive() || landingLower.IsActive(); }
    bool IsWalkingToWaitingLine() const { return movementSequence.IsActive(); }
    bool IsBoarding() const { return boardingTween.IsActive(); }
    bool IsSpawning() const { return spawningTween.IsActive(); }

    void StartWalkAnimation();
    void StopWalkAnimation();
    bool IsWalking() const { return isWalking; }
    void StartFloatAnimation();
    void StopFloatAnimation();

    // A waiting slot that moved takes its figure along; a figure still walking to it follows
    // the slot by itself.
    void MoveToNodePosition(engine::Vector3 position);

    void SetHeadWear(int index);
    void ApplyRandomHeadwear();
    int GetActiveHeadwear() const { return activeHeadwear; }
    int GetHeadWearCount() const { return static_cast<int>(headWear.size()); }

    // The box taps hit, on the figure's own object (its layer is the person layer): the body,
    // head and worn hat at rest, in the figure's space. Null for a figure without parts.
    engine::BoxCollider* GetHitBox() const { return hitBox.get(); }

    void SetShadowState(bool visible);
    void DestroySelf();
    const std::vector<engine::Ref<engine::MeshRenderer>>& GetRenderers() const {
        return myRenderers;
    }
    Animator* GetAnimator() const { return myAnimator.get(); }
    const engine::Material* GetRuntimeNormalMaterial() const {
        return myRuntimeNormalMaterial.get();
    }
    const engine::Material* GetRuntimeOutlineMaterial() const {
        return myRuntimeOutlineMaterial.get();
    }

    // The refusal shake, kept so that a second refusal can stop the first.
    const engine::TweenHandle& GetShakeTween() const { return myShakeTween; }
    void SetShakeTween(engine::TweenHandle shake) { myShakeTween = shake; }

protected:
    void Awake() override;

private:
    void FaceTowards(engine::Vector3 target);
    engine::TweenHandle MoveLinear(engine::Vector3 target, float duration);
    engine::TweenHandle FollowNode(const GridNode* node, float duration);
    void FitHitBox();

    ColorName myColor = ColorName::Null;
    bool canMove = false;
    engine::Ref<Animator> myAnimator;
    std::shared_ptr<engine::Material> normalMaterial;
    std::shared_ptr<engine::Material> outlineMaterial;
    std::vector<engine::Ref<engine::MeshRenderer>> myRenderers;
    std::shared_ptr<engine::Material> myRuntimeNormalMaterial;
    std::shared_ptr<engine::Material> myRuntimeOutlineMaterial;
    std::vector<engine::Ref<engine::GameObject>> headWear;
    int activeHeadwear = -1;
    engine::Ref<engine::GameObject> shadowGroup;
    engine::SequenceHandle movementSequence;
    engine::TweenHandle myShakeTween;
    engine::TweenHandle boardingTween;
    engine::TweenHandle spawningTween;
    engine::TweenHandle landingMove;
    engine::TweenHandle landingLower;
    // Where the landing ends: the cell's x and z at the standing height.
    engine::Vector3 landingPoint{0.0f};
    engine::Ref<engine::BoxCollider> hitBox;
    std::function<void()> boardingAction;
    std::function<void()> spawningAction;
    bool isWalking = false;
    bool outlined = false;
};
