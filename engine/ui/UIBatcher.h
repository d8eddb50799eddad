#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/math/Vector.h"
#include "engine/render/GlShaderProgram.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

// Draws interface draw lists with GLES 3: one shader for every quad (rounded corners and
// radial or horizontal fills are resolved per pixel from the quad's local coordinates, holes
// from the screen position), one draw call per command, scissor for clipped runs. Textures are
// uploaded on first use and again when their version changes; uploads of textures that no
// longer exist are freed after each frame.
class UIBatcher {
public:
    // Needs a current GLES 3 context; null (logged) when the shaders fail to build.
    static std::unique_ptr<UIBatcher> Create();
    ~UIBatcher();
    UIBatcher(const UIBatcher&) = delete;
    UIBatcher& operator=(const UIBatcher&) = delete;

    // Draws over whatever the frame holds; restores the GL state it changes.
    void Draw(const UIDrawList& list, const Vector2& screenSize);
    // GL draw calls issued by the last Draw.
    int lastDrawCalls() const { return drawCalls; }
    // How often the vertex or index buffer was given new storage; stays put once the largest
    // frame has been drawn.
    std::uint64_t bufferAllocations() const { return allocations; }

private:
    struct Upload {
        std::weak_ptr<UITexture> texture;
        GLuint name = 0;
        std::uint64_t version = 0;
    };

    UIBatcher() = default;
    bool Build();
    GLuint Bind(const std::shared_ptr<UITexture>& texture);
    void ReleaseUnused();

    std::unique_ptr<GlShaderProgram> program;
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLuint whiteTexture = 0;
    std::size_t indexCapacity = 0;
    std::size_t vertexCapacity = 0;
    std::uint64_t allocations = 0;
    GLint screenLocation = -1;
    GLint textureLocation = -1;
    GLint holeCountLocation = -1;
    GLint holesLocation = -1;
    GLint holeRadiiLocation = -1;
    std::unordered_map<std::uint64_t, Upload> uploads;
    int drawCalls = 0;
};

}  // namespace engine
