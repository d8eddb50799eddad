#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/ui/UIDrawCommand.h"
#include "engine/ui/UIVertex.h"

namespace engine {

// The quads of one interface frame in draw order, grouped into commands by render state. Built
// without any GL, so headless runs and tests can inspect exactly what would be drawn.
class UIDrawList {
public:
    // Corners in order lower-left, lower-right, upper-right, upper-left.
    void AddQuad(const std::array<UIVertex, 4>& corners, const std::shared_ptr<UITexture>& texture,
                 const std::optional<Rect2D>& scissor, const std::vector<UIHole>& holes = {});
    void Clear();

    const std::vector<UIVertex>& vertices() const { return vertexData; }
    const std::vector<UIDrawCommand>& commands() const { return commandList; }
    std::size_t quadCount() const { return vertexData.size() / 4; }

private:
    std::vector<UIVertex> vertexData;
    std::vector<UIDrawCommand> commandList;
};

}  // namespace engine
