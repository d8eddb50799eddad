#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Vector.h"
#include "game/board/GridNode.h"
#include "game/board/IntTuple.h"
#include "game/board/LevelConfig.h"
#include "game/board/NodeType.h"

// The board: a rows × columns array of cells; a level occupies its top-left rowCount × colCount
// corner and every other cell stays Closed. Row 0 is the exit row.
class Grid {
public:
    struct GridValueChangedArgs {
        std::int32_t x;
        std::int32_t y;
    };
    // Raised by SetNodeType with the row (x) and column (y) changed.
    engine::Event<Grid*, GridValueChangedArgs> OnGridValueChanged;

    Grid(std::int32_t rows, std::int32_t columns, float cellSize, engine::Vector3 origin);

    Grid(const Grid&) = delete;
    Grid& operator=(const Grid&) = delete;

    std::int32_t GetWidth() const { return width; }
    std::int32_t GetHeight() const { return height; }
    float GetCellSize() const { return cellSize; }
    engine::Vector3 GetOriginPosition() const { return originPosition; }
    const std::vector<std::unique_ptr<GridNode>>& GetArray() const { return gridArray; }
    std::int32_t GetLevelRowCount() const { return levelWidth; }
    std::int32_t GetLevelColumnCount() const { return levelHeight; }

    GridNode* GetNode(std::int32_t row, std::int32_t col) const;
    GridNode* GetNode(IntTuple index) const { return GetNode(index.Item1, index.Item2); }
    GridNode* GetNode(engine::Vector3 worldPosition) const;
    GridNode* GetValue(std::int32_t row, std::int32_t col) const { return GetNode(row, col); }
    GridNode* GetValue(engine::Vector3 worldPosition) const { return GetNode(worldPosition); }

    void GetXY(engine::Vector3 worldPosition, std::int32_t& row, std::int32_t& col) const;
    IntTuple GetGridIndexTuple(engine::Vector3 worldPosition) const;
    engine::Vector3 GetWorldPosition(std::int32_t row, std::int32_t col) const;

    NodeType GetNodeType(std::int32_t row, std::int32_t col) const;
    NodeType GetNodeType(engine::Vector3 worldPosition) const;
    NodeType GetNodeTypeForVisuals(std::int32_t row, std::int32_t col) const;
    NodeType GetNodeTypeForVisuals(IntTuple index) const {
        return GetNodeTypeForVisuals(index.Item1, index.Item2);
    }
    NodeType GetNodeTypeForVisuals(engine::Vector3 worldPosition) const;
    void SetNodeType(std::int32_t row, std::int32_t col, NodeType type);
    void SetNodeType(engine::Vector3 worldPosition, NodeType type);

    std::vector<GridNode*> GetNeighbourNodes(IntTuple index) const;
    void TraversalReset();
    void ClearGrid();

    // Writes a level into a fresh grid. A record that does not fit the array is refused with
    // an error and leaves the grid untouched.
    bool SetUpGridForLevel(const LevelConfig& config);
    void SetSpawnerVisualNode(GridNode& spawner);

private:
    bool Contains(std::int32_t row, std::int32_t col) const;

    std::int32_t width;
    std::int32_t height;
    float cellSize;
    engine::Vector3 originPosition;
    std::vector<std::unique_ptr<GridNode>> gridArray;
    std::int32_t levelWidth = 0;
    std::int32_t levelHeight = 0;
};
