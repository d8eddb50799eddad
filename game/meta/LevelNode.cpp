/*
 * Drives a map node's number, looks, ladder and vertical movement from its state and selection,
 * and turns short presses into click events. SetState settles the node to its resting height,
 * while SetSelected lifts it and then lets it hover. Both movements change the local height of the
 * same visuals object: myTween holds the lift or settling, floatTween the endless hover. SetParts
 * has to supply the visuals before any movement can start.
 */
#include "game/meta/LevelNode.h"

#include <string>

#include "engine/core/Transform.h"
#include "engine/tween/TransformTween.h"

engine::Event<LevelNode*> LevelNode::OnLevelNodeClicked;
engine::Event<LevelNode*> LevelNode::OnLevelNodeSetSelected;

void LevelNode::SetParts(LevelNodeText* text, engine::GameObject* visuals, LevelNodeLadder* ladder,
                         float liftWhenSelected) {
    levelText = text;
    levelNodeVisuals = visuals;
    connectedLadder = ladder;
    selectionYOffset = liftWhenSelected;
}

void LevelNode::SetLooks(engine::GameObject* unlocked, engine::GameObject* locked) {
    unlockedLook = unlocked;
    lockedLook = locked;
    // Shows the present state at once, so looks given after SetState still match it.
    ShowLook(state);
}

void LevelNode::OnDestroy() {
    // The completion callbacks hold this node's pointer, so no tween may outlive it.
    StopTweens();
}

void LevelNode::SetNodeIndex(int index) {
    nodeLevelIndex = index;
    if (levelText) {
        levelText->SetIndex(std::to_string(index));
    }
}

void LevelNode::SetState(LevelNodeState newState, bool animate) {
    UpdateVisuals(newState, animate);
    state = newState;
}

void LevelNode::UpdateVisuals(LevelNodeState newState, bool animate) {
    // Completed is still stored by SetState, but the look, movement and ladder stay as they were.
    if (newState == LevelNodeState::Completed) {
        return;
    }
    // The hover loops without end on the same height that Settle is about to move, so it has to
    // stop first.
    StopTweens();
    Settle();
    if (levelText) {
        if (newState == LevelNodeState::Unlocked) {
            levelText->SetUnlocked(animate);
        } else {
            levelText->SetLocked(animate);
        }
    }
    ShowLook(newState);
    if (connectedLadder) {
        connectedLadder->RaiseLadder();
    }
}

void LevelNode::ShowLook(LevelNodeState shown) {
    const bool locked = shown == LevelNodeState::Locked;
    if (unlockedLook) {
        unlockedLook->SetActive(!locked);
    }
    if (lockedLook) {
        lockedLook->SetActive(locked);
    }
}

void LevelNode::Settle() {
    if (!levelNodeVisuals) {
        return;
    }
    // Settling takes the full transition time whatever animate was; that flag reaches only the
    // number.
    myTween =
        engine::TransformTween::LocalMoveY(levelNodeVisuals->transform(), 0.0f, transitionDuration)
            .SetEase(engine::Ease::OutSine);
    myTween.OnComplete([this] { myTween = {}; });
}

void LevelNode::SetSelected(bool value) {
    selected = value;
    if (connectedLadder) {
        if (value) {
            connectedLadder->LowerLadder();
        } else {
            connectedLadder->RaiseLadder();
        }
    }
    if (levelText) {
        if (value) {
            levelText->SetSelected(true);
        } else {
            levelText->SetUnlocked(true);
        }
    }
    HandleTween(value);
    // Raised for deselection as well, so listeners need IsSelected to tell the two apart. By now
    // the tweens have been started, but the lift has not finished.
    OnLevelNodeSetSelected.Raise(this);
}

void LevelNode::HandleTween(bool isSelected) {
    myTween.Kill();
    myTween = {};
    // Deselecting ends the hover here, before the way down begins, or the two would pull at the
    // same height.
    if (!isSelected) {
        floatTween.Kill();
        floatTween = {};
    }
    if (!levelNodeVisuals) {
        return;
    }
    myTween =
        engine::TransformTween::LocalMoveY(levelNodeVisuals->transform(),
                                           isSelected ? selectionYOffset : 0.0f, transitionDuration)
            .SetEase(isSelected ? engine::Ease::InCubic : engine::Ease::OutCubic);
    // The hover waits for the lift to finish because it starts from the lifted height.
    myTween.OnComplete([this, isSelected] {
        if (isSelected) {
            StartHover();
        }
        myTween = {};
    });
}

void LevelNode::StartHover() {
    floatTween.Kill();
    // Swings between the lifted height and HoverRise above it: an offset of 1.0 gives 1.0 to 1.3,
    // at 0.8 seconds each way.
    floatTween = engine::TransformTween::LocalMoveY(levelNodeVisuals->transform(),
                                                    selectionYOffset + HoverRise, HoverSeconds)
                     .SetEase(engine::Ease::InOutSine)
                     .SetLoops(-1, engine::LoopType::Yoyo);
}

void LevelNode::StopTweens() {
    floatTween.Kill();
    floatTween = {};
    myTween.Kill();
    myTween = {};
}

void LevelNode::OnPointerUp(const PointerData& pointer) {
    const engine::Vector2 travel = pointer.position - pointer.pressPosition;
    // Compares squares, which spares a root; the limit is 75 pixels. Moving 60 across and 40 down
    // gives 5200, a tap, while 60 and 45 gives exactly 5625, a drag.
    if (travel.x * travel.x + travel.y * travel.y < MaxTapTravelSquared) {
        OnLevelNodeClicked.Raise(this);
    }
}

engine::Vector3 LevelNode::GetWorldPosition() const {
    return transform().position();
}
