/*
 * Turns a level record into a board in layers, each overriding the one before: cell characters
 * first, then passengers, then spawners. The caller's width and height fix the size, so the record
 * may be too short or name cells that do not exist; both cases are logged and the build goes on.
 * The caller owns the finished grid.
 */
#include "game/authoring/AuthoringGrid.h"

#include <string>

#include "engine/core/Log.h"
#include "game/authoring/GridDebugLabels.h"
#include "game/flow/AppConstants.h"

namespace {

std::string Cell(std::int32_t row, std::int32_t column) {
    return "(" + std::to_string(row) + ", " + std::to_string(column) + ")";
}

// Unknown characters fall through to Closed, so a stray one blocks its cell instead of failing the
// build.
NodeType KindOf(char16_t value) {
    if (value == AppConstants::OpenNodeChar) {
        return NodeType::Open;
    }
    if (value == AppConstants::SpawnerNodeChar) {
        return NodeType::Spawner;
    }
    return NodeType::Closed;
}

}  // namespace

std::unique_ptr<Grid> AuthoringGrid::Create(std::int32_t width, std::int32_t height, float cellSize,
                                            engine::Vector3 originPosition,
                                            const LevelConfig* levelData, bool shouldShowDebug,
                                            float debugDelay) {
    auto grid = std::make_unique<Grid>(width, height, cellSize, originPosition);
    ReadCells(*grid, levelData);
    if (levelData) {
        PlacePersons(*grid, *levelData);
        // Spawners come after passengers, so a cell listed as both ends up a Spawner.
        PlaceSpawners(*grid, *levelData);
    }
    // Labels come last, when every cell has its final type and colour.
    if (shouldShowDebug) {
        GridDebugLabels::Show(*grid, debugDelay);
    }
    return grid;
}

void AuthoringGrid::ReadCells(Grid& grid, const LevelConfig* levelData) {
    // Null stands for both a missing record and a record without cell characters, so the loop
    // needs a single test.
    const std::u16string* values =
        levelData && levelData->gridValues ? &*levelData->gridValues : nullptr;
    const auto height = static_cast<std::size_t>(grid.GetHeight());
    std::int32_t missing = 0;
    std::string firstMissing;
    for (std::int32_t r = 0; r < grid.GetWidth(); ++r) {
        for (std::int32_t c = 0; c < grid.GetHeight(); ++c) {
            // Width counts rows and height counts columns, so a row spans height characters: with
            // height 5, cell (2, 3) reads character 13.
            const std::size_t index =
                static_cast<std::size_t>(r) * height + static_cast<std::size_t>(c);
            NodeType kind = NodeType::Closed;
            if (values && index < values->size()) {
                kind = KindOf((*values)[index]);
            } else if (missing++ == 0) {
                firstMissing = Cell(r, c);
            }
            grid.GetNode(r, c)->SetType(kind);
        }
    }
    // One warning for the lot: a record without cell characters would otherwise flood the log.
    if (missing > 0) {
        engine::Log::Warning("The level record has no cell character for " +
                             std::to_string(missing) + " cells from " + firstMissing +
                             " on; they are Closed");
    }
}

void AuthoringGrid::PlacePersons(Grid& grid, const LevelConfig& levelData) {
    for (const PersonElement& element : levelData.personList) {
        GridNode* node = grid.GetNode(element.row, element.column);
        if (!node) {
            engine::Log::Warning("The passenger at " + Cell(element.row, element.column) +
                                 " lies outside the grid; skipped");
            continue;
        }
        // The passenger list outranks the cell character: a cell read as Closed is opened here.
        node->SetType(NodeType::Open);
        node->SetColor(element);
    }
}

void AuthoringGrid::PlaceSpawners(Grid& grid, const LevelConfig& levelData) {
    for (const SpawnerNode& spawner : levelData.spawnerNodesList) {
        GridNode* node = grid.GetNode(spawner.row, spawner.column);
        if (!node) {
            engine::Log::Warning("The spawner at " + Cell(spawner.row, spawner.column) +
                                 " lies outside the grid; skipped");
            continue;
        }
        node->SetType(NodeType::Spawner);
        // The cell becomes a Spawner before it receives its direction and passengers.
        node->SetSpawnerValues(spawner.spawnerVisualDirection, spawner.personList);
    }
}
