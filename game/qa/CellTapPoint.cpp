/*
 * Turns a board row and column into the screen point where a tap reaches that cell. Find gathers
 * candidate world points, projects them in turn through the input handler's camera and sends the
 * pixel back through TouchToWorldPosition, taking the first one that the grid maps to the wanted
 * node. ChestPoint and HeadPoint supply the first candidates when a figure with a hit box stands
 * there. Nothing is cached, so a result holds only for the board and camera as they are at the
 * call.
 */
#include "game/qa/CellTapPoint.h"

#include <array>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/board/Grid.h"
#include "game/board/GridNode.h"
#include "game/board/LevelController.h"
#include "game/board/Person.h"
#include "game/flow/AppConstants.h"
#include "game/flow/GameManager.h"
#include "game/input/PlayerInputHandler.h"

namespace {
// Heights up the cell's centre line, from the floor to a standing figure's head.
constexpr std::array<float, 6> Heights{0.0f, 0.15f, 0.3f, 0.45f, 0.6f, 0.75f};
// Further points of a figure's axis, as parts of its height above the hit box's centre, tried
// after the chest and the head: the shoulders, the belly, the legs.
constexpr std::array<float, 3> FigureHeights{0.2f, -0.15f, -0.35f};
}  // namespace

engine::Vector3 CellTapPoint::ChestPoint(const Person& person) {
    const engine::BoxCollider* box = person.GetHitBox();
    if (!box) {
        return engine::Vectors::Zero;
    }
    // For a box 1 unit tall the half extent is 0.5, so the chest lies 0.1 above the centre.
    return box->WorldCenter() + engine::Vector3(0.0f, 0.2f * box->WorldHalfExtents().y, 0.0f);
}

// Picks the part whose mesh bounds have the highest centre in world space, not the part that
// reaches highest. On equal heights the earlier renderer stays, and parts without a mesh are
// passed over.
engine::Vector3 CellTapPoint::HeadPoint(const Person& person) {
    bool found = false;
    engine::Vector3 head = engine::Vectors::Zero;
    for (const auto& renderer : person.GetRenderers()) {
        const engine::Mesh* mesh = renderer ? renderer->mesh().get() : nullptr;
        if (!mesh) {
            continue;
        }
        const engine::Vector3 centre =
            renderer->transform().TransformPoint((mesh->boundsMin() + mesh->boundsMax()) * 0.5f);
        if (!found || centre.y > head.y) {
            head = centre;
            found = true;
        }
    }
    return head;
}

const GridNode* CellTapPoint::Cell(int row, int col) {
    GameManager* game = GameManager::Existing();
    const LevelController* level = game ? game->GetLevelController() : nullptr;
    const Grid* grid = level ? level->GetGrid() : nullptr;
    return grid ? grid->GetNode(row, col) : nullptr;
}

engine::Camera* CellTapPoint::TapCamera() {
    GameManager* game = GameManager::Existing();
    PlayerInputHandler* input = game ? game->GetPlayerInputHandler() : nullptr;
    return input && input->GetMainCamera() ? input->GetMainCamera() : engine::Camera::main();
}

std::optional<engine::Vector2> CellTapPoint::Find(int row, int col) {
    GameManager* game = GameManager::Existing();
    PlayerInputHandler* input = game ? game->GetPlayerInputHandler() : nullptr;
    engine::Camera* camera = input ? input->GetMainCamera() : nullptr;
    // TapCamera's fallback is not used here, because the check below goes through this same input
    // handler.
    if (!camera) {
        return std::nullopt;
    }
    const float cell = AppConstants::CellSize;
    // The centre of the cell: columns run along +x and rows along -z. With a cell size of 1, row 2
    // and column 3 lie (3.5, 0, -2.5) from the grid's origin.
    const engine::Vector3 floor = AppConstants::GridOriginPosition +
                                  engine::Vector3((static_cast<float>(col) + 0.5f) * cell, 0.0f,
                                                  -(static_cast<float>(row) + 0.5f) * cell);
    const LevelController* level = game->GetLevelController();
    const Grid* grid = level ? level->GetGrid() : nullptr;
    const GridNode* target = grid ? grid->GetNode(row, col) : nullptr;
    const Person* figure = target ? target->GetPerson() : nullptr;

    std::vector<engine::Vector3> points;
    if (figure && figure->GetHitBox()) {
        points.push_back(ChestPoint(*figure));
        points.push_back(HeadPoint(*figure));
        const engine::BoxCollider* box = figure->GetHitBox();
        // Twice the half extent is the full height, so in a box 1 unit tall these points lie 0.2
        // above the centre, then 0.15 and 0.35 below it.
        for (float part : FigureHeights) {
            points.push_back(box->WorldCenter() +
                             engine::Vector3(0.0f, 2.0f * part * box->WorldHalfExtents().y, 0.0f));
        }
    }
    for (float height : Heights) {
        points.push_back(floor + engine::Vector3(0.0f, height * cell, 0.0f));
    }
    const auto onScreen = [camera](engine::Vector3 world) {
        const engine::Vector3 screen = camera->WorldToScreenPoint(world);
        return engine::Vector2(screen.x, screen.y);
    };
    if (target) {
        for (const engine::Vector3& point : points) {
            const engine::Vector2 screen = onScreen(point);
            if (grid->GetNode(input->TouchToWorldPosition(screen)) == target) {
                return screen;
            }
        }
    }
    // Also reached when the board has no such node. The floor points are added in every case, so
    // there is a front element.
    return onScreen(points.front());
}
