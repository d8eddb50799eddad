#include "game/qa/CellTapPoint.h"

#include <array>

#include "engine/render/Camera.h"
#include "game/board/Grid.h"
#include "game/board/GridNode.h"
#include "game/board/LevelController.h"
#include "game/flow/AppConstants.h"
#include "game/flow/GameManager.h"
#include "game/input/PlayerInputHandler.h"

namespace {
// Heights up the cell's centre line, from the floor to a standing figure's head.
constexpr std::array<float, 6> Heights{0.0f, 0.15f, 0.3f, 0.45f, 0.6f, 0.75f};
}  // namespace

std::optional<engine::Vector2> CellTapPoint::Find(int row, int col) {
    GameManager* game = GameManager::Exists() ? GameManager::Instance() : nullptr;
    PlayerInputHandler* input = game ? game->GetPlayerInputHandler() : nullptr;
    engine::Camera* camera = input ? input->GetMainCamera() : nullptr;
    if (!camera) {
        return std::nullopt;
    }
    const float cell = AppConstants::CellSize;
    const engine::Vector3 floor = AppConstants::GridOriginPosition +
                                  engine::Vector3((static_cast<float>(col) + 0.5f) * cell, 0.0f,
                                                  -(static_cast<float>(row) + 0.5f) * cell);
    const LevelController* level = game->GetLevelController();
    const Grid* grid = level ? level->GetGrid() : nullptr;
    const GridNode* target = grid ? grid->GetNode(row, col) : nullptr;
    const auto onScreen = [&](float height) {
        const engine::Vector3 screen =
            camera->WorldToScreenPoint(floor + engine::Vector3(0.0f, height * cell, 0.0f));
        return engine::Vector2(screen.x, screen.y);
    };
    if (target) {
        for (float height : Heights) {
            const engine::Vector2 screen = onScreen(height);
            if (grid->GetNode(input->TouchToWorldPosition(screen)) == target) {
                return screen;
            }
        }
    }
    return onScreen(0.0f);
}
