#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "game/meta/LevelNode.h"

// One repeated piece of the map's path with its row of level nodes, markers at both ends of
// its path, and the piece of path that joins it to the next block.
class LevelMapBlock : public engine::Behaviour {
public:
    // Scene set-up by the block's template.
    void SetParts(std::vector<LevelNode*> nodes, engine::GameObject* start, engine::GameObject* end,
                  engine::GameObject* connection);

    // Numbers the first nodes start..end, unlocks those up to the level after maxUnlockedIndex
    // (the stored zero-based index), selects that one and hides the nodes left over.
    void SetNodes(int startingIndex, int endingIndex, int maxUnlockedIndex);
    engine::Vector3 GetStartWorldPosition() const;
    engine::Vector3 GetEndWorldPosition() const;
    // The last block leads nowhere.
    void SetLastBlock();

    int NodesCount() const { return static_cast<int>(levelNodes.size()); }
    const std::vector<engine::Ref<LevelNode>>& GetNodes() const { return levelNodes; }
    int GetLevelRangeLower() const { return levelRangeLower; }
    int GetLevelRangeUpper() const { return levelRangeUpper; }
    engine::GameObject* GetConnectionSection() const { return connectionSection.get(); }

private:
    std::vector<engine::Ref<LevelNode>> levelNodes;
    int levelRangeLower = 0;
    int levelRangeUpper = 0;
    engine::Ref<engine::GameObject> startTransform;
    engine::Ref<engine::GameObject> endTransform;
    engine::Ref<engine::GameObject> connectionSection;
};
