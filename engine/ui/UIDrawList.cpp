/*
 * Adds each quad to the last command when texture, clip and holes all match and otherwise opens a
 * new command, so draw order is kept.
 */
#include "engine/ui/UIDrawList.h"

namespace engine {

void UIDrawList::AddQuad(const std::array<UIVertex, 4>& corners,
                         const std::shared_ptr<UITexture>& texture,
                         const std::optional<Rect2D>& scissor, const std::vector<UIHole>& holes) {
    bool joins = !commandList.empty() && commandList.back().texture == texture &&
                 commandList.back().scissor == scissor && commandList.back().holes == holes;
    if (!joins) {
        // Must precede the vertex insert, while quadCount() still equals the new quad's index.
        commandList.push_back({texture, scissor, holes, quadCount(), 0});
    }
    vertexData.insert(vertexData.end(), corners.begin(), corners.end());
    ++commandList.back().quadCount;
}

void UIDrawList::Clear() {
    vertexData.clear();
    commandList.clear();
}

}  // namespace engine
