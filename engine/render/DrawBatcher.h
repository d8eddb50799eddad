#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/DrawBatch.h"
#include "engine/render/DrawItem.h"
#include "engine/render/InstanceData.h"

namespace engine {

// Groups the frame's draw items into instanced batches: every item sharing a sub-mesh, a shader
// and a pass becomes one instance of one draw, so a full board costs a few dozen draws whatever
// the number of objects. Outlined items get a second instance in the outline pass. Solid
// instances are ordered nearest the eye first.
class DrawBatcher {
public:
    void Build(const std::vector<DrawItem>& items, const Vector3& eye);

    const std::vector<DrawBatch>& batches() const { return batchList; }
    const std::vector<InstanceData>& instances() const { return instanceList; }

private:
    struct Entry {
        RenderPass pass;
        const DrawItem* item;
        float distance;       // squared, from the eye
        std::uint32_t order;  // keeps equal keys in the scene's order
    };

    std::vector<Entry> entries;
    std::vector<DrawBatch> batchList;
    std::vector<InstanceData> instanceList;
};

}  // namespace engine
