#include "game/meta/LevelScroller.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/flow/GameManager.h"
#include "game/input/MouseOverUICheck.h"
#include "game/input/PlayerInputHandler.h"

engine::Event<int> LevelScroller::OnLevelSelected;

namespace {
// The shown node with that number in the blocks, const or not.
template <typename Blocks>
auto FindShown(Blocks& blocks, int levelNumber) -> decltype(&blocks.front().levelNodes.front()) {
    for (auto& block : blocks) {
        for (auto& node : block.levelNodes) {
            if (node.nodeLevelIndex == levelNumber && node.object && node.object->activeSelf()) {
                return &node;
            }
        }
    }
    return nullptr;
}
}  // namespace

void LevelScroller::SetDragSettings(float speed, float depth) {
    speedMultiplier = speed;
    cameraDepth = depth;
}

void LevelScroller::OnEnable() {
    listeningForBuildSelection = true;
    dragConnection = PlayerInputHandler::OnTouchDragged.Subscribe(
        Watch(), [this](const engine::TouchState& touch) { HandleDrag(touch); });
}

void LevelScroller::OnDisable() {
    listeningForBuildSelection = false;
    dragConnection.Disconnect();
}

void LevelScroller::Start() {
    GameManager::Instance()->SetLevelScrollerUp(this);
}

void LevelScroller::InitializeLevelMap(int totalLevels) {
    const int blocks = totalLevels > 0 ? (totalLevels + NodesPerBlock - 1) / NodesPerBlock : 0;
    InitializeLevelBounds(static_cast<float>(blocks));
    InitializeLevelBlocks(totalLevels);
}

LevelScroller::LevelMapBlock LevelScroller::MakeBlock(int index) {
    LevelMapBlock block;
    engine::GameObject& object = engine::GameObject::Create(
        "LevelBlock_" + std::to_string(index + 1), &levelBlocksParent->transform());
    const auto b = static_cast<float>(index);
    object.transform().SetLocalPosition({xBlockOffset, b * yMultiplier, b * zMultiplier});
    object.transform().SetLocalRotation(blockRotation);
    block.object = &object;

    // The path runs from the block's origin to where the next block starts.
    const engine::Vector3 end =
        glm::inverse(blockRotation) * engine::Vector3(0.0f, yMultiplier, zMultiplier);
    engine::GameObject& start = engine::GameObject::Create("Start", &object.transform());
    engine::GameObject& finish = engine::GameObject::Create("End", &object.transform());
    finish.transform().SetLocalPosition(end);
    engine::GameObject& connection = engine::GameObject::Create("Connection", &object.transform());
    connection.transform().SetLocalPosition(end);
    block.startTransform = &start;
    block.endTransform = &finish;
    block.connectionSection = &connection;

    for (int i = 0; i < NodesPerBlock; ++i) {
        engine::GameObject& node =
            engine::GameObject::Create("LevelNode_" + std::to_string(i), &object.transform());
        const float along = (static_cast<float>(i) + 0.5f) / static_cast<float>(NodesPerBlock);
        node.transform().SetLocalPosition(end * along);
        LevelNode entry;
        entry.object = &node;
        block.levelNodes.push_back(entry);
    }
    return block;
}

engine::Vector3 LevelScroller::ToCameraParentSpace(const engine::Vector3& world) const {
    engine::Transform* camera = GameManager::Instance()->GetLevelCamTransform();
    if (camera && camera->parent()) {
        return camera->parent()->InverseTransformPoint(world);
    }
    return world;
}

void LevelScroller::InitializeLevelBounds(float blocksCount) {
    if (!levelBlocksParent) {
        levelBlocksParent = &engine::GameObject::Create("LevelBlocks", &transform());
    }
    for (int b = 0; static_cast<float>(b) < blocksCount; ++b) {
        levelBlocks.push_back(MakeBlock(static_cast<int>(levelBlocks.size())));
    }
    if (levelBlocks.empty()) {
        return;
    }
    const float first =
        ToCameraParentSpace(levelBlocks.front().startTransform->transform().position()).z;
    const float last =
        ToCameraParentSpace(levelBlocks.back().endTransform->transform().position()).z;
    lowerLimit = std::min(first, last);
    upperLimit = std::max(first, last);
}

void LevelScroller::InitializeLevelBlocks(int levelsCount) {
    // Past the last level everything is unlocked; clamping first keeps the arithmetic below in
    // range for any stored index.
    const int maxUnlocked =
        std::clamp(GameManager::Instance()->GetMaxLevelIndex(), 0, std::max(levelsCount, 0));
    int placed = 0;
    int remaining = levelsCount;
    for (LevelMapBlock& block : levelBlocks) {
        const int count = std::min(static_cast<int>(block.levelNodes.size()), remaining);
        SetNodes(block, placed + 1, placed + count, maxUnlocked);
        remaining -= count;
        placed += count;
    }
    if (!levelBlocks.empty() && levelBlocks.back().connectionSection) {
        levelBlocks.back().connectionSection->SetActive(false);
    }
}

void LevelScroller::SetNodes(LevelMapBlock& block, int startingIndex, int endingIndex,
                             int maxUnlockedIndex) {
    block.levelRangeLower = startingIndex;
    block.levelRangeUpper = endingIndex;
    const int count = std::abs(endingIndex - startingIndex) + 1;
    const int current = maxUnlockedIndex + 1;
    for (std::size_t i = 0; i < block.levelNodes.size(); ++i) {
        LevelNode& node = block.levelNodes[i];
        const bool shown = static_cast<int>(i) < count;
        if (shown) {
            const int number = startingIndex + static_cast<int>(i);
            node.nodeLevelIndex = number;
            if (number <= current) {
                node.state = LevelNodeState::Unlocked;
            }
            if (number == current) {
                SetSelected(node, true);
                if (node.object) {
                    GameManager::Instance()->CenterOnSelectedNode(node.object->transform());
                }
            }
            if (number > current) {
                node.state = LevelNodeState::Locked;
            }
        }
        if (node.object) {
            node.object->SetActive(shown);
        }
    }
}

void LevelScroller::SetSelected(LevelNode& node, bool selected) {
    node.selected = selected;
    if (listeningForBuildSelection) {
        OnNodeSelectStateListener(node);
    }
}

void LevelScroller::OnNodeSelectStateListener(LevelNode& node) {
    if (currentSelectedNode != 0) {
        return;
    }
    currentSelectedNode = node.nodeLevelIndex;
    listeningForBuildSelection = false;
    OnLevelSelected.Raise(node.nodeLevelIndex);
}

bool LevelScroller::HandleNodeSelect(int levelNumber) {
    LevelNode* node = Find(levelNumber);
    if (!node) {
        return false;
    }
    if (node->state == LevelNodeState::Locked) {
        return true;
    }
    if (LevelNode* previous = Find(currentSelectedNode)) {
        SetSelected(*previous, false);
    }
    SetSelected(*node, true);
    currentSelectedNode = node->nodeLevelIndex;
    OnLevelSelected.Raise(node->nodeLevelIndex);
    return true;
}

void LevelScroller::HandleDrag(const engine::TouchState& touch) {
    if (disableDrag) {
        return;
    }
    if (!MouseOverUICheck::IsPointerOverUIElement() && touch.phase == engine::TouchPhase::Moved) {
        if (lastScreenPosition.x < 0.0f || lastScreenPosition.y < 0.0f) {
            lastScreenPosition = touch.startPosition;
        }
        if (mainCam) {
            const engine::Vector3 previous = mainCam->ScreenToWorldPoint(
                {lastScreenPosition.x, lastScreenPosition.y, cameraDepth});
            const engine::Vector3 now =
                mainCam->ScreenToWorldPoint({touch.position.x, touch.position.y, cameraDepth});
            const float displacement = speedMultiplier * -(now.z - previous.z);
            GameManager::Instance()->UpdateLevelCameraPosition(displacement, lowerLimit,
                                                               upperLimit);
        }
        lastScreenPosition = touch.position;
    } else if (touch.phase == engine::TouchPhase::Ended) {
        lastScreenPosition = NoSample;
    }
}

LevelScroller::LevelNode* LevelScroller::Find(int levelNumber) {
    return FindShown(levelBlocks, levelNumber);
}

const LevelScroller::LevelNode* LevelScroller::FindNode(int levelNumber) const {
    return FindShown(levelBlocks, levelNumber);
}

const LevelScroller::LevelNode* LevelScroller::GetCurrentSelectedNode() const {
    return FindNode(currentSelectedNode);
}
