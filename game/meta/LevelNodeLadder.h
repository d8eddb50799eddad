#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/tween/TweenHandle.h"

// Steps beside a level node that come down to the ground while the node is lifted as the
// selected one, and go back up when it settles.
class LevelNodeLadder : public engine::Behaviour {
public:
    static constexpr float DefaultTransitionDuration = 0.5f;

    // Scene set-up, before the first frame.
    void SetLadder(engine::GameObject* ladderObject, float loweredZ);

    void LowerLadder();
    void RaiseLadder();
    void HandleTween();

    bool IsMoving() const { return myTween.IsActive(); }
    float GetLadderZ() const;
    float GetRaisedZ() const { return ladderInitialPosition.z; }
    float GetLoweredZ() const { return loweredLadderZPosition; }

protected:
    void OnDestroy() override { HandleTween(); }

private:
    void MoveTo(float z, engine::Ease ease);

    engine::Ref<engine::GameObject> ladder;
    float loweredLadderZPosition = 0.0f;
    float transitionDuration = DefaultTransitionDuration;
    engine::Vector3 ladderInitialPosition{0.0f};
    engine::TweenHandle myTween;
};
