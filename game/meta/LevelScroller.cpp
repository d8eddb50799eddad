/*
 * Builds the level path and turns touches into camera movement and level selection.
 * InitializeLevelMap creates the blocks, reads the drag limits off the path's two ends and then
 * numbers the nodes, so its two steps must keep that order. A selection reaches OnLevelSelected in
 * two ways: the node selected during the build is caught once by a temporary listener, and later
 * taps come through HandleNodeSelect. Both store currentSelectedNode before
 * InvokeNodeSelectedEvents reads it. OnEnable makes the temporary subscription, so the component
 * must be enabled before the build for the first selection to be announced.
 */
#include "game/meta/LevelScroller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/audio/AudioManager.h"
#include "game/flow/GameManager.h"
#include "game/input/MouseOverUICheck.h"
#include "game/input/PlayerInputHandler.h"

engine::Event<int> LevelScroller::OnLevelSelected;

void LevelScroller::SetDragSettings(float speed, float depth) {
    speedMultiplier = speed;
    cameraDepth = depth;
}

void LevelScroller::OnEnable() {
    dragConnection = PlayerInputHandler::OnTouchDragged.Subscribe(
        Watch(), [this](const engine::TouchState& touch) { HandleDrag(touch); });
    clickConnection = LevelNode::OnLevelNodeClicked.Subscribe(
        Watch(), [this](LevelNode* node) { HandleNodeSelect(node); });
    // Only the build's own selection is caught; a map enabled again later has had its build.
    if (levelBlocks.empty()) {
        buildSelectionConnection = LevelNode::OnLevelNodeSetSelected.Subscribe(
            Watch(), [this](LevelNode* node) { OnNodeSelectStateListener(node); });
    }
}

// Drops all three subscriptions, so a disabled map reacts to neither drags nor taps; OnEnable
// makes them anew.
void LevelScroller::OnDisable() {
    dragConnection.Disconnect();
    clickConnection.Disconnect();
    buildSelectionConnection.Disconnect();
}

void LevelScroller::Start() {
    GameManager::Instance()->SetLevelScrollerUp(this);
}

void LevelScroller::InitializeLevelMap(int totalLevels) {
    // Rounds up, so a partly filled block still counts: 23 levels give (23 + 9) / 10 = 3 blocks.
    // Zero or a negative number gives none.
    const int blocks = totalLevels > 0 ? (totalLevels + NodesPerBlock - 1) / NodesPerBlock : 0;
    InitializeLevelBounds(static_cast<float>(blocks));
    InitializeLevelBlocks(totalLevels);
    // The listener is there for the build's own selection; one that selected nothing (every
    // level done) must not turn the first tap into two announcements.
    buildSelectionConnection.Disconnect();
}

// The drag limits are compared with the camera's position under its parent, so world points are
// converted to that space. Without a camera or a parent the world point is used as it is.
engine::Vector3 LevelScroller::ToCameraParentSpace(const engine::Vector3& world) const {
    engine::Transform* camera = GameManager::Instance()->GetLevelCamTransform();
    if (camera && camera->parent()) {
        return camera->parent()->InverseTransformPoint(world);
    }
    return world;
}

void LevelScroller::InitializeLevelBounds(float blocksCount) {
    if (!levelBlockPrefab) {
        engine::Log::Error("LevelScroller has no level block template; the map stays empty");
        return;
    }
    if (!levelBlocksParent) {
        levelBlocksParent = &engine::GameObject::Create("LevelBlocks", &transform());
    }
    // Each block is shifted by one step in y and z while x stays fixed: with the default
    // multipliers the third block (b = 2) sits at y 8 and z 50.
    for (int b = 0; static_cast<float>(b) < blocksCount; ++b) {
        const auto index = static_cast<float>(b);
        LevelMapBlock& block = levelBlockPrefab(
            levelBlocksParent->transform(),
            {xBlockOffset, index * yMultiplier, index * zMultiplier}, blockRotation);
        block.gameObject().SetName("LevelBlock_" + std::to_string(b + 1));
        levelBlocks.emplace_back(block);
    }
    // With no blocks there are no ends to measure, and the limits keep their earlier values.
    if (levelBlocks.empty() || !levelBlocks.front() || !levelBlocks.back()) {
        return;
    }
    const float first = ToCameraParentSpace(levelBlocks.front()->GetStartWorldPosition()).z;
    const float last = ToCameraParentSpace(levelBlocks.back()->GetEndWorldPosition()).z;
    // Either end of the path may have the smaller z once converted, so the two are sorted to keep
    // lowerLimit at or below upperLimit.
    lowerLimit = std::min(first, last);
    upperLimit = std::max(first, last);
}

void LevelScroller::InitializeLevelBlocks(int levelsCount) {
    // Past the last level everything is unlocked; clamping first keeps the arithmetic below in
    // range for any stored index.
    const int maxUnlocked =
        std::clamp(GameManager::Instance()->GetMaxLevelIndex(), 0, std::max(levelsCount, 0));
    int placed = 0;
    int remaining = std::max(levelsCount, 0);
    for (const engine::Ref<LevelMapBlock>& block : levelBlocks) {
        if (!block) {
            continue;
        }
        // Each block takes as many levels as it has nodes until none remain. With 23 levels and
        // ten nodes a block the ranges are 1 to 10, 11 to 20 and 21 to 23.
        const int count = std::min(block->NodesCount(), remaining);
        block->SetNodes(placed + 1, placed + count, maxUnlocked);
        remaining -= count;
        placed += count;
    }
    if (!levelBlocks.empty() && levelBlocks.back()) {
        levelBlocks.back()->SetLastBlock();
    }
}

// Only the first node selected during the build counts: the listener disconnects itself before
// announcing, so later selections cannot come through here.
void LevelScroller::OnNodeSelectStateListener(LevelNode* node) {
    if (currentSelectedNode || !node) {
        return;
    }
    currentSelectedNode = node;
    buildSelectionConnection.Disconnect();
    InvokeNodeSelectedEvents();
}

// Ignores locked nodes. The previous node is deselected before the new one is selected, so a tap
// on the node already selected turns it off and on again and announces its level once more.
void LevelScroller::HandleNodeSelect(LevelNode* node) {
    if (!node || node->GetState() == LevelNodeState::Locked) {
        return;
    }
    if (LevelNode* previous = currentSelectedNode.get()) {
        previous->SetSelected(false);
    }
    AudioManager::Instance()->PlaySound(SoundEffect::LevelNodeSelect);
    node->SetSelected(true);
    currentSelectedNode = node;
    InvokeNodeSelectedEvents();
}

void LevelScroller::InvokeNodeSelectedEvents() {
    if (LevelNode* node = currentSelectedNode.get()) {
        OnLevelSelected.Raise(node->GetNodeIndex());
    }
}

void LevelScroller::HandleDrag(const engine::TouchState& touch) {
    if (disableDrag) {
        return;
    }
    if (!MouseOverUICheck::IsPointerOverUIElement() && touch.phase == engine::TouchPhase::Moved) {
        // A negative coordinate marks that no sample exists yet, so the first move of a drag is
        // measured from where the touch began.
        if (lastScreenPosition.x < 0.0f || lastScreenPosition.y < 0.0f) {
            lastScreenPosition = touch.startPosition;
        }
        if (mainCam) {
            // Both screen points are projected at the same depth, so their difference comes from
            // the finger's movement alone.
            const engine::Vector3 previous = mainCam->ScreenToWorldPoint(
                {lastScreenPosition.x, lastScreenPosition.y, cameraDepth});
            const engine::Vector3 now =
                mainCam->ScreenToWorldPoint({touch.position.x, touch.position.y, cameraDepth});
            // The sign is reversed so that the path follows the finger: with speed 1, a drag from
            // z 4 to z 6 moves the camera by -2.
            const float displacement = speedMultiplier * -(now.z - previous.z);
            GameManager::Instance()->UpdateLevelCameraPosition(displacement, lowerLimit,
                                                               upperLimit);
        }
        lastScreenPosition = touch.position;
    } else if (touch.phase == engine::TouchPhase::Ended) {
        // Forgets the sample, or the next drag would start with a jump from where this one ended.
        lastScreenPosition = NoSample;
    }
}

LevelNode* LevelScroller::FindNode(int levelNumber) const {
    for (const engine::Ref<LevelMapBlock>& block : levelBlocks) {
        // The block's range rules out whole blocks before their nodes are searched.
        if (!block || levelNumber < block->GetLevelRangeLower() ||
            levelNumber > block->GetLevelRangeUpper()) {
            continue;
        }
        for (const engine::Ref<LevelNode>& node : block->GetNodes()) {
            if (node && node->GetNodeIndex() == levelNumber && node->gameObject().activeSelf()) {
                return node.get();
            }
        }
    }
    return nullptr;
}
