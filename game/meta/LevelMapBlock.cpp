/*
 * Applies a range of level numbers to a row of nodes and gives the positions where path blocks
 * join. SetParts must come first, since SetNodes works through the nodes it stored.
 */
#include "game/meta/LevelMapBlock.h"

#include <cstdlib>

#include "engine/core/Transform.h"
#include "game/flow/GameManager.h"

void LevelMapBlock::SetParts(std::vector<LevelNode*> nodes, engine::GameObject* start,
                             engine::GameObject* end, engine::GameObject* connection) {
    levelNodes.assign(nodes.begin(), nodes.end());
    startTransform = start;
    endTransform = end;
    connectionSection = connection;
}

void LevelMapBlock::SetNodes(int startingIndex, int endingIndex, int maxUnlockedIndex) {
    levelRangeLower = startingIndex;
    levelRangeUpper = endingIndex;
    // Both ends count, so 11 to 15 needs five nodes.
    const int count = std::abs(endingIndex - startingIndex) + 1;
    // The stored index is zero-based and level numbers start at one, hence the step: index 12
    // makes 13 the current level. In a block of 11 to 15, nodes 11 to 13 are unlocked, 13 is
    // selected, and 14 and 15 are locked.
    const int current = maxUnlockedIndex + 1;
    for (std::size_t i = 0; i < levelNodes.size(); ++i) {
        LevelNode* node = levelNodes[i].get();
        if (!node) {
            continue;
        }
        const bool shown = static_cast<int>(i) < count;
        if (shown) {
            const int number = startingIndex + static_cast<int>(i);
            node->SetNodeIndex(number);
            if (number <= current) {
                node->SetState(LevelNodeState::Unlocked, LevelNode::No);
            }
            // Selection has to follow SetState, which starts lowering the node and raises its
            // ladder; SetSelected then replaces both movements.
            if (number == current) {
                node->SetSelected(true);
                GameManager::Instance()->CenterOnSelectedNode(*node);
            }
            if (number > current) {
                node->SetState(LevelNodeState::Locked, LevelNode::No);
            }
        }
        // Set both ways, so nodes hidden by a shorter range come back with a longer one.
        node->gameObject().SetActive(shown);
    }
}

engine::Vector3 LevelMapBlock::GetStartWorldPosition() const {
    return startTransform ? startTransform->transform().position() : transform().position();
}

engine::Vector3 LevelMapBlock::GetEndWorldPosition() const {
    return endTransform ? endTransform->transform().position() : transform().position();
}

void LevelMapBlock::SetLastBlock() {
    if (connectionSection) {
        connectionSection->SetActive(false);
    }
}
