#pragma once

#include <cstdint>
#include <vector>

#include "game/board/Grid.h"
#include "game/board/GridNode.h"
#include "game/board/IntTuple.h"

// The board searches: who can leave, and by which route.
class Algorithms {
public:
    // Flags every passenger with a free way to the exit row (GridNode::IsMarkedMovable).
    static void MarkPeople(Grid& grid);
    // One flood-fill step from a cell; returns the number of passengers it flagged.
    static int MarkPeopleRecursively(Grid& grid, GridNode* node, int depth);
    // The shortest route from the start cell to the exit row (or the target), start excluded;
    // empty when the start is in row 0 or there is no route.
    static std::vector<GridNode*> FindPathAStar(Grid& grid, std::int32_t startIndexRow,
                                                std::int32_t startIndexCol,
                                                std::int32_t targetIndexRow,
                                                std::int32_t targetIndexCol);
    static std::vector<GridNode*> RetracePath(GridNode* start, GridNode* end);
    static std::int32_t GetDistance(const GridNode& a, const GridNode& b);
    static IntTuple AddTuple(IntTuple a, IntTuple b) {
        return {a.Item1 + b.Item1, a.Item2 + b.Item2};
    }
};
