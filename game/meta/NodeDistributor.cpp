/*
 * Places the given nodes in a row on the line between two points, which SetPoints and SetNodes
 * must supply before DistributeNodes runs.
 */
#include "game/meta/NodeDistributor.h"

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

void NodeDistributor::SetPoints(engine::GameObject* start, engine::GameObject* end, float padStart,
                                float padEnd) {
    startPoint = start;
    endPoint = end;
    paddingStart = padStart;
    paddingEnd = padEnd;
}

void NodeDistributor::SetNodes(std::vector<engine::GameObject*> nodes) {
    nodesToDistribute.assign(nodes.begin(), nodes.end());
}

void NodeDistributor::DistributeNodes() {
    if (!startPoint || !endPoint) {
        engine::Log::Warning("Provide reference to both of the points.");
        return;
    }
    if (nodesToDistribute.empty()) {
        engine::Log::Warning("Empty nodes array.");
        return;
    }
    const engine::Vector3 start = startPoint->transform().position();
    const engine::Vector3 end = endPoint->transform().position();
    distributionAxis = end - start;
    const float length = glm::length(distributionAxis);
    // Two points that coincide give a zero direction instead of a division by zero, so the nodes
    // all land on the start point.
    const engine::Vector3 direction =
        length > 0.00001f ? distributionAxis / length : engine::Vector3(0.0f);
    const float usable = (end.x - start.x) - (paddingStart + paddingEnd);
    const auto count = static_cast<float>(nodesToDistribute.size());
    for (std::size_t i = 0; i < nodesToDistribute.size(); ++i) {
        engine::GameObject* node = nodesToDistribute[i].get();
        // A node that is gone keeps its place in the count, which leaves a gap in the row.
        if (!node) {
            continue;
        }
        // With an x span of 10, paddings of 1 and 1 and five nodes, usable is 8 and the step 2, so
        // the nodes stand 1, 3, 5, 7 and 9 from the start.
        const float along =
            count > 1.0f ? usable / (count - 1.0f) * static_cast<float>(i) : usable * 0.5f;
        node->transform().SetPosition(start + direction * (along + paddingStart));
    }
}
