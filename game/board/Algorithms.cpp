/*
 * Searches the board in two ways: a flood fill from row 0 that flags the passengers it meets, and
 * an A* search for the route one passenger walks. Both keep their working state (visited flags,
 * costs, parents) on the grid's own nodes, so two searches of the same kind must not overlap on
 * one grid.
 */
#include "game/board/Algorithms.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_set>

#include "game/flow/AppConstants.h"

void Algorithms::MarkPeople(Grid& grid) {
    // Cells still marked visited would end the fill at once, so the reset has to come first.
    grid.TraversalReset();
    for (std::int32_t c = 0; c < grid.GetHeight(); ++c) {
        MarkPeopleRecursively(grid, grid.GetNode(0, c), 0);
    }
}

int Algorithms::MarkPeopleRecursively(Grid& grid, GridNode* node, int depth) {
    if (!node || node->GetType() == NodeType::Closed ||
        node->GetType() == NodeType::SpawnerVisual || node->IsVisited()) {
        return 0;
    }
    node->SetVisited(true);
    // A passenger is flagged but not passed through, so one standing behind it is reached only if
    // another free way leads there.
    if (node->IsOccupied()) {
        node->SetMarkedMovable(true);
        return 1;
    }
    int marked = 0;
    for (const auto& entry : AppConstants::Traversal) {
        marked += MarkPeopleRecursively(
            grid, grid.GetNode(AddTuple(node->GetIndexTuple(), entry.offset)), depth + 1);
    }
    return marked;
}

std::vector<GridNode*> Algorithms::FindPathAStar(Grid& grid, std::int32_t startIndexRow,
                                                 std::int32_t startIndexCol,
                                                 std::int32_t targetIndexRow,
                                                 std::int32_t targetIndexCol) {
    GridNode* start = grid.GetNode(startIndexRow, startIndexCol);
    GridNode* target = grid.GetNode(targetIndexRow, targetIndexCol);
    if (!start) {
        return {};
    }
    // The start is not tested for being walkable; only the neighbours are.
    start->SetGCost(0);
    std::vector<GridNode*> open{start};
    std::unordered_set<GridNode*> closed;
    while (!open.empty()) {
        GridNode* current = open.front();
        for (std::size_t i = 1; i < open.size(); ++i) {
            GridNode* candidate = open[i];
            // On equal total cost the node with the smaller remaining cost wins.
            if (candidate->fCost() < current->fCost() ||
                (candidate->fCost() == current->fCost() &&
                 candidate->GetHCost() < current->GetHCost())) {
                current = candidate;
            }
        }
        std::erase(open, current);
        closed.insert(current);
        // The remaining cost is read from the node and not set here; a 0 ends the search even at a
        // cell other than target.
        if (current->GetHCost() == 0 || current == target) {
            return RetracePath(start, current);
        }
        for (GridNode* neighbour : grid.GetNeighbourNodes(current->GetIndexTuple())) {
            if (!neighbour->walkable() || closed.contains(neighbour)) {
                continue;
            }
            std::int32_t cost = current->GetGCost() + GetDistance(*current, *neighbour);
            bool inOpen = std::find(open.begin(), open.end(), neighbour) != open.end();
            // A node not yet open is overwritten whatever its stored cost, so values left by an
            // earlier search do no harm.
            if (cost < neighbour->GetGCost() || !inOpen) {
                neighbour->SetAlgoParent(current);
                neighbour->SetGCost(cost);
                if (!inOpen) {
                    open.push_back(neighbour);
                }
            }
        }
    }
    return {};
}

std::vector<GridNode*> Algorithms::RetracePath(GridNode* start, GridNode* end) {
    std::vector<GridNode*> path;
    // Stops at start without reading its parent, which may be left from an earlier search. With
    // start S and route A, B it collects B, A and then reverses them.
    for (GridNode* node = end; node && node != start; node = node->GetParentNode()) {
        path.push_back(node);
    }
    std::reverse(path.begin(), path.end());
    return path;
}

std::int32_t Algorithms::GetDistance(const GridNode& a, const GridNode& b) {
    return std::abs(a.Row() - b.Row()) + std::abs(a.Col() - b.Col());
}
