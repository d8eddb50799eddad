/*
 * Turns the level map into JSON: its nodes block by block, the selection, the drag limits and the
 * camera position. The camera is reached through the game manager, the rest through the scroller
 * passed in.
 */
#include "game/qa/LevelMapSnapshot.h"

#include <string>

#include "engine/core/Transform.h"
#include "game/flow/GameManager.h"
#include "game/meta/LevelMapBlock.h"
#include "game/meta/LevelNode.h"
#include "game/meta/LevelScroller.h"

using nlohmann::json;

json LevelMapSnapshot::Take(const LevelScroller& map) {
    json nodes = json::array();
    int unlocked = 0;
    for (const auto& block : map.GetLevelBlocks()) {
        if (!block) {
            continue;
        }
        for (const auto& node : block->GetNodes()) {
            if (!node || !node->gameObject().activeSelf()) {
                continue;
            }
            // Inactive nodes were skipped above, so unlockedCount covers only the nodes that are
            // listed.
            unlocked += node->GetState() == LevelNodeState::Unlocked ? 1 : 0;
            nodes.push_back({{"level", node->GetNodeIndex()},
                             {"state", std::string(LevelNodeStateName(node->GetState()))},
                             {"selected", node->IsSelected()}});
        }
    }
    const LevelNode* selected = map.GetCurrentSelectedNode();
    json camera = nullptr;
    const GameManager* game = GameManager::Existing();
    // cameraZ stays null without a game manager or a level camera, so a dumped 0 is a real
    // position.
    if (engine::Transform* level = game ? game->GetLevelCamTransform() : nullptr) {
        camera = level->localPosition().z;
    }
    // blocks counts null entries too, though the loop passes over them.
    return {{"selectedLevel", selected ? json(selected->GetNodeIndex()) : json(nullptr)},
            {"unlockedCount", unlocked},
            {"blocks", map.GetLevelBlocks().size()},
            {"dragDisabled", map.IsDragDisabled()},
            {"lowerLimit", map.GetLowerLimit()},
            {"upperLimit", map.GetUpperLimit()},
            {"cameraZ", camera},
            {"nodes", nodes}};
}
