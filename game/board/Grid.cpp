/*
 * Keeps the board's cells in one row-by-row array and converts between world points and cell
 * indices. Lookups by world point go through GetXY to a row and column and end in GetNode.
 * Throughout, width counts rows and height counts columns, with rows running towards negative z
 * and columns towards positive x. SetUpGridForLevel fills the cells in three passes whose order
 * matters, and ClearGrid destroys them, after which a level needs a new Grid.
 */
#include "game/board/Grid.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "game/board/LevelValidator.h"
#include "game/flow/AppConstants.h"

// Each node stores its cell's centre: with cell size 2 and the origin at zero, row 1, column 2
// lies at x 5, z -3. The loop order must match the index sum in GetNode.
Grid::Grid(std::int32_t rows, std::int32_t columns, float cellSize, engine::Vector3 origin)
    : width(std::max(rows, 0)),
      height(std::max(columns, 0)),
      cellSize(cellSize),
      originPosition(origin) {
    gridArray.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::int32_t r = 0; r < width; ++r) {
        for (std::int32_t c = 0; c < height; ++c) {
            engine::Vector3 world{origin.x + (static_cast<float>(c) + 0.5f) * cellSize, origin.y,
                                  origin.z - (static_cast<float>(r) + 0.5f) * cellSize};
            gridArray.push_back(std::make_unique<GridNode>(NodeType::Closed, world, r, c, nullptr));
        }
    }
}

bool Grid::Contains(std::int32_t row, std::int32_t col) const {
    return row >= 0 && col >= 0 && row < width && col < height;
}

// With 5 columns, row 1, column 2 is item 1 * 5 + 2 = 7. The result is null off the board and,
// after ClearGrid, on it as well.
GridNode* Grid::GetNode(std::int32_t row, std::int32_t col) const {
    if (!Contains(row, col)) {
        return nullptr;
    }
    return gridArray[static_cast<std::size_t>(row) * static_cast<std::size_t>(height) +
                     static_cast<std::size_t>(col)]
        .get();
}

GridNode* Grid::GetNode(engine::Vector3 worldPosition) const {
    std::int32_t row = 0;
    std::int32_t col = 0;
    GetXY(worldPosition, row, col);
    return GetNode(row, col);
}

// Reverses the constructor's placement: with cell size 2 and the origin at zero, x 5 and z -3 give
// 2.5 and 1.5, floored to column 2 and row 1. Flooring sends -0.4 to -1, off the board, where
// truncating would give cell 0.
void Grid::GetXY(engine::Vector3 worldPosition, std::int32_t& row, std::int32_t& col) const {
    // Clamped so that a point far off the board still gives an index outside the array.
    auto toIndex = [](float value) {
        double floored = std::floor(static_cast<double>(value));
        // Negated so that NaN lands here too, as converting it to an integer would be undefined.
        if (!(floored > -1e9)) {
            return std::int32_t{-1000000000};
        }
        return static_cast<std::int32_t>(std::min(floored, 1e9));
    };
    row = toIndex(-(worldPosition.z - originPosition.z) / cellSize);
    col = toIndex((worldPosition.x - originPosition.x) / cellSize);
}

IntTuple Grid::GetGridIndexTuple(engine::Vector3 worldPosition) const {
    IntTuple index;
    GetXY(worldPosition, index.Item1, index.Item2);
    return index;
}

// Gives the cell's corner nearest the origin, not the centre stored in the node, and lifts it
// slightly. With cell size 2 and the origin at zero, row 1, column 2 is x 4, z -2.
engine::Vector3 Grid::GetWorldPosition(std::int32_t row, std::int32_t col) const {
    return {originPosition.x + static_cast<float>(col) * cellSize,
            originPosition.y + 0.001f * cellSize,
            originPosition.z - static_cast<float>(row) * cellSize};
}

NodeType Grid::GetNodeType(std::int32_t row, std::int32_t col) const {
    GridNode* node = GetNode(row, col);
    return node ? node->GetType() : NodeType::Closed;
}

NodeType Grid::GetNodeType(engine::Vector3 worldPosition) const {
    IntTuple index = GetGridIndexTuple(worldPosition);
    return GetNodeType(index.Item1, index.Item2);
}

NodeType Grid::GetNodeTypeForVisuals(std::int32_t row, std::int32_t col) const {
    if (GridNode* node = GetNode(row, col)) {
        return node->GetType();
    }
    // Beyond the exit row counts as open in any column, while the other sides look closed.
    return row < 0 ? NodeType::Open : NodeType::Closed;
}

NodeType Grid::GetNodeTypeForVisuals(engine::Vector3 worldPosition) const {
    IntTuple index = GetGridIndexTuple(worldPosition);
    return GetNodeTypeForVisuals(index.Item1, index.Item2);
}

void Grid::SetNodeType(std::int32_t row, std::int32_t col, NodeType type) {
    GridNode* node = GetNode(row, col);
    if (!node) {
        return;
    }
    node->SetType(type);
    // Raised even when the type is the same as before. SetUpGridForLevel sets types on the nodes
    // directly, so loading a level does not raise it.
    OnGridValueChanged.Raise(this, GridValueChangedArgs{row, col});
}

void Grid::SetNodeType(engine::Vector3 worldPosition, NodeType type) {
    IntTuple index = GetGridIndexTuple(worldPosition);
    SetNodeType(index.Item1, index.Item2, type);
}

std::vector<GridNode*> Grid::GetNeighbourNodes(IntTuple index) const {
    std::vector<GridNode*> neighbours;
    neighbours.reserve(AppConstants::Traversal.size());
    // Offsets that leave the board are skipped, so an edge cell can have fewer neighbours. Whether
    // a neighbour is walkable is left to the caller.
    for (const auto& entry : AppConstants::Traversal) {
        if (GridNode* node =
                GetNode(index.Item1 + entry.offset.Item1, index.Item2 + entry.offset.Item2)) {
            neighbours.push_back(node);
        }
    }
    return neighbours;
}

void Grid::TraversalReset() {
    for (auto& node : gridArray) {
        if (node) {
            node->AlgorithmReset();
        }
    }
}

void Grid::ClearGrid() {
    for (auto& node : gridArray) {
        if (node) {
            // Comes before the node is freed, so that listeners hear of an actor still standing on
            // it.
            node->CompleteReset();
        }
        node.reset();
    }
}

bool Grid::SetUpGridForLevel(const LevelConfig& config) {
    // The cell and person loops below use GetNode's result without a null test, so they rely on
    // this check for the fit.
    std::vector<RecordFault> faults = LevelValidator::CheckLayout(config, width, height);
    if (!faults.empty()) {
        engine::Log::Error("Level cannot be written: " + faults.front().field + ": " +
                           faults.front().message);
        return false;
    }
    levelWidth = config.rowCount;
    levelHeight = config.colCount;
    for (std::int32_t r = 0; r < config.rowCount; ++r) {
        for (std::int32_t c = 0; c < config.colCount; ++c) {
            char16_t value = config.CharAt(r, c);
            NodeType type = value == AppConstants::SpawnerNodeChar ? NodeType::Spawner
                            : value == AppConstants::OpenNodeChar  ? NodeType::Open
                                                                   : NodeType::Closed;
            GetNode(r, c)->SetType(type);
        }
    }
    // Runs after the layout characters are applied, since a person opens the cell even where the
    // layout closed it.
    for (const PersonElement& element : config.personList) {
        GridNode* node = GetNode(element.row, element.column);
        if (node->GetType() != NodeType::Open) {
            node->SetType(NodeType::Open);
        }
        node->SetColor(element);
        if (element.isTutorialRequirement) {
            node->SetTutorialSpecific();
        }
    }
    // Comes last, because a spawner's building takes over a nearby cell whatever the earlier
    // passes put there.
    for (const SpawnerNode& spawner : config.spawnerNodesList) {
        GridNode* node = GetNode(spawner.row, spawner.column);
        if (!node) {
            continue;
        }
        node->SetType(NodeType::Spawner);
        node->SetSpawnerValues(spawner.spawnerVisualDirection, spawner.personList);
        SetSpawnerVisualNode(*node);
    }
    return true;
}

void Grid::SetSpawnerVisualNode(GridNode& spawner) {
    auto offset = AppConstants::TraversalOffset(spawner.VisualDirection());
    if (!offset) {
        return;
    }
    GridNode* building = GetNode(spawner.Row() + offset->Item1, spawner.Col() + offset->Item2);
    if (!building) {
        engine::Log::Error("Spawner building outside the board at (" +
                           std::to_string(spawner.Row()) + ", " + std::to_string(spawner.Col()) +
                           ")");
        return;
    }
    // Has to come before SetType, because it sets the type to Closed.
    building->CompleteReset();
    building->SetType(NodeType::SpawnerVisual);
}
