#pragma once

#include <GLES3/gl3.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/DrawBatcher.h"
#include "engine/render/FramePacer.h"
#include "engine/render/GlShaderProgram.h"
#include "engine/render/GpuMeshCache.h"
#include "engine/render/RenderList.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneTarget.h"
#include "engine/render/SubmissionChunker.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/TextTextureCache.h"

namespace engine {

class Window;

struct GlRendererSettings {
    std::string fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    // Share of the screen's resolution the scene draws at; the interface always draws at full.
    float renderScale = 1.0f;
    // Triangles handed to the driver at a time (0: the frame whole); unset, chosen for the
    // driver (SubmissionChunker).
    std::optional<std::size_t> trianglesPerChunk;
};

// The OpenGL ES 3.0 renderer: instanced draws of the scene's batches, inverted-hull outlines,
// blended shadows and texts, a fading background. The window must outlive it.
class GlRenderer final : public Renderer {
public:
    // One point of outline width is this share of the screen height.
    static constexpr float PointsPerScreenHeight = 640.0f;

    // Gives nothing (and logs why) when the shaders cannot be built.
    static std::unique_ptr<GlRenderer> Create(Window& window, GlRendererSettings settings = {});
    ~GlRenderer() override;

    void RenderFrame() override;
    WindowSize ScreenSize() const override;
    bool RequestScreenshot(const std::string& path) override;

    // The scene and the overlays into the back buffer, not shown yet.
    void DrawFrame();
    // A prepared list into the back buffer, without overlays.
    void DrawList(const RenderList& list);
    // The scene draws at this share of the screen's width and height (clamped to
    // MinRenderScale…1) and is stretched over the screen; the overlays stay at full resolution.
    static constexpr float MinRenderScale = 0.25f;
    void SetRenderScale(float scale);
    float RenderScale() const { return renderScale; }
    // The back buffer as last drawn, top row first.
    Bitmap ReadFrame() const;

    const GpuMeshCache& meshCache() const { return meshes; }
    const TextTextureCache& textCache() const { return texts; }
    const FramePacer& framePacer() const { return pacer; }
    SubmissionChunker& submissionChunker() { return chunker; }
    // How often the instance buffer was given new storage; stays put once the scene's size is
    // known.
    std::uint64_t instanceBufferAllocations() const { return instanceAllocations; }

private:
    struct Programs {
        std::unique_ptr<GlShaderProgram> lit;
        std::unique_ptr<GlShaderProgram> unlit;
        std::unique_ptr<GlShaderProgram> softDisc;
        std::unique_ptr<GlShaderProgram> text;
        std::unique_ptr<GlShaderProgram> outline;
        std::unique_ptr<GlShaderProgram> background;
    };

    // Uniform locations, looked up once.
    struct Uniforms {
        GLint viewProjection[5] = {};
        GLint skyAmbient = -1;
        GLint groundAmbient = -1;
        GLint lightCount = -1;
        GLint lightDirection[2] = {-1, -1};
        GLint lightColor[2] = {-1, -1};
        GLint viewportSize = -1;
        GLint pixelsPerPoint = -1;
        GLint textTexture = -1;
        GLint backgroundBottom = -1;
        GLint backgroundTop = -1;
    };

    GlRenderer(Window& window, Programs programs, const GlRendererSettings& settings);
    // The programs that draw the scene's surfaces, in the order of Uniforms::viewProjection.
    std::array<const GlShaderProgram*, 5> ScenePrograms() const;
    WindowSize SceneSize(const WindowSize& screen) const;
    static FramePass PassOf(const engine::DrawBatch& batch);
    void DrawBackground(const CameraView& camera);
    void PrepareTexts(const RenderList& list);
    void UploadInstances();
    void SetUniforms(const RenderList& list, const WindowSize& size);
    void DrawBatch(const engine::DrawBatch& batch);
    void DrawTexts();
    const GlShaderProgram& ProgramFor(ShaderKind shader, RenderPass pass) const;
    void CheckErrors();

    Window& window;
    Programs programs;
    Uniforms uniforms;
    TextRasterizer rasterizer;
    GpuMeshCache meshes;
    TextTextureCache texts;
    DrawBatcher batcher;
    RenderList sceneList;
    std::vector<InstanceData> instances;
    struct PreparedText {
        GLuint texture;
        std::uint32_t instance;
    };
    std::vector<PreparedText> preparedTexts;
    std::vector<const TextItem*> textOrder;
    std::shared_ptr<const Mesh> textQuad;
    GLuint instanceBuffer = 0;
    std::size_t instanceCapacity = 0;
    std::uint64_t instanceAllocations = 0;
    GLuint emptyVertexArray = 0;
    std::uint64_t frame = 0;
    std::string pendingScreenshot;
    FramePacer pacer;
    SubmissionChunker chunker;
    std::vector<GLenum> reportedErrors;
    SceneTarget sceneTarget;
    float renderScale = 1.0f;
};

}  // namespace engine
