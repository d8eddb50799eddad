#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

// An authoring aid: spaces the nodes given evenly from a start point towards an end point, the
// span measured along x between the two points less the paddings. Nothing calls it while the
// game runs.
class NodeDistributor : public engine::Behaviour {
public:
    void SetPoints(engine::GameObject* start, engine::GameObject* end, float padStart,
                   float padEnd);
    void SetNodes(std::vector<engine::GameObject*> nodes);

    // A single node has no spacing to divide: it goes to the middle of the span.
    void DistributeNodes();
    engine::Vector3 GetDistributionAxis() const { return distributionAxis; }

private:
    engine::Ref<engine::GameObject> startPoint;
    engine::Ref<engine::GameObject> endPoint;
    float paddingStart = 0.0f;
    float paddingEnd = 0.0f;
    engine::Vector3 distributionAxis{0.0f};
    std::vector<engine::Ref<engine::GameObject>> nodesToDistribute;
};
