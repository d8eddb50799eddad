/*
 * Turns a level number into a screen point where a tap would land on that level's node. Find
 * gathers the map, the pointer and the camera, builds three world positions, projects each in turn
 * and returns the first that passes the screen, interface and ray tests. The latest reason for a
 * rejection stays in why even when a later position succeeds, so that text has a meaning only when
 * no point comes back.
 */
#include "game/qa/LevelMapTapPoint.h"

#include <array>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/UISystem.h"
#include "game/flow/GameManager.h"
#include "game/input/MouseOverUICheck.h"
#include "game/meta/LevelNode.h"
#include "game/meta/LevelNodePointer.h"
#include "game/meta/LevelScroller.h"

std::optional<engine::Vector2> LevelMapTapPoint::Find(int levelNumber, std::string& why) {
    const GameManager* game = GameManager::Existing();
    LevelScroller* map = game ? game->GetLevelScroller() : nullptr;
    const LevelNodePointer* pointer = engine::FindObjectOfType<LevelNodePointer>();
    engine::Camera* camera = map ? map->GetMainCamera() : nullptr;
    if (!map || !pointer || !camera) {
        why = "no level map in the scene";
        return std::nullopt;
    }
    LevelNode* node = map->FindNode(levelNumber);
    if (!node || !node->gameObject().activeInHierarchy()) {
        why = "the map shows no level " + std::to_string(levelNumber);
        return std::nullopt;
    }
    // All three start at the node's own position, so a node without a number or a tap area still
    // has points to try. Slots 0 and 1 are then moved to the number and slot 2 to the tap area.
    std::array<engine::Vector3, 3> aims{node->GetWorldPosition(), node->GetWorldPosition(),
                                        node->GetWorldPosition()};
    if (engine::GameObject* visuals = node->GetVisuals()) {
        if (const auto* area = visuals->GetComponent<engine::BoxCollider>()) {
            aims[2] = visuals->transform().TransformPoint(area->center());
        }
    }
    if (LevelNodeText* text = node->GetText()) {
        // The number's middle, then its upper part, which a nearer node hides last.
        aims[0] = text->transform().position();
        aims[1] = text->transform().TransformPoint({0.0f, 0.25f, 0.0f});
    }
    // Stands as the reason unless an aim gets past the screen test and fails a later one, since
    // the off-screen branch writes no text of its own.
    why = "level " + std::to_string(levelNumber) + " is off the screen";
    for (const engine::Vector3& aim : aims) {
        const engine::Vector3 screen = camera->WorldToScreenPoint(aim);
        const engine::Vector2 point(screen.x, screen.y);
        // Depth is tested too, because a point behind the camera can still project to an x and y
        // within range. The upper bounds are exclusive: at a width of 1080, x = 1079.5 passes and
        // 1080 does not.
        if (screen.z <= 0.0f || point.x < 0.0f || point.y < 0.0f ||
            point.x >= static_cast<float>(camera->pixelWidth()) ||
            point.y >= static_cast<float>(camera->pixelHeight())) {
            continue;
        }
        if (engine::UISystem::Exists() && MouseOverUICheck::IsPointerOverUIElement(
                                              engine::UISystem::Current().RaycastAll(point))) {
            why = "level " + std::to_string(levelNumber) + " is under the interface";
            continue;
        }
        // The ray has to give back this very node; another node in front, or no node at all, sends
        // the search to the next aim.
        if (pointer->NodeAt(point) != node) {
            why = "level " + std::to_string(levelNumber) + " is hidden behind something";
            continue;
        }
        return point;
    }
    return std::nullopt;
}
