#include "game/meta/LevelNodeLadder.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTween.h"

void LevelNodeLadder::SetLadder(engine::GameObject* ladderObject, float loweredZ) {
    ladder = ladderObject;
    loweredLadderZPosition = loweredZ;
    // Taken here, where the template put it: the map's build lowers the selected node's
    // ladder before any first frame has run.
    if (ladder) {
        ladderInitialPosition = ladder->transform().localPosition();
    }
}

void LevelNodeLadder::HandleTween() {
    myTween.Kill();
    myTween = {};
}

void LevelNodeLadder::LowerLadder() {
    MoveTo(loweredLadderZPosition, engine::Ease::OutCubic);
}

void LevelNodeLadder::RaiseLadder() {
    MoveTo(ladderInitialPosition.z, engine::Ease::InCubic);
}

void LevelNodeLadder::MoveTo(float z, engine::Ease ease) {
    HandleTween();
    if (!ladder) {
        return;
    }
    myTween = engine::TransformTween::LocalMoveZ(ladder->transform(), z, transitionDuration)
                  .SetEase(ease);
    myTween.OnComplete([this] { myTween = {}; });
}

float LevelNodeLadder::GetLadderZ() const {
    return ladder ? ladder->transform().localPosition().z : 0.0f;
}
