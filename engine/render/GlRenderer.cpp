/*
 * Turns a render list into OpenGL ES draws, with one instanced draw for each visible batch and one
 * for each visible text. DrawList copies the batcher's instances, appends the texts' own, uploads
 * both into one buffer, sets the uniforms and then draws batches, background and texts. Draws find
 * their instances by position in that buffer, so the list must not change after the upload. The
 * frame counter stamps what the mesh and text caches hand out, and stale entries go once drawing
 * is over. Below full render scale the scene is drawn into a separate target and stretched over
 * the screen before the overlays run.
 */
#include "engine/render/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/SceneCollector.h"
#include "engine/render/Window.h"

namespace engine {

namespace {
// With an index buffer bound, GL takes this pointer as a byte offset: index 6 becomes 24. Widening
// before the multiplication keeps large offsets from wrapping on 64-bit builds.
const void* IndexOffset(std::uint32_t firstIndex) {
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(firstIndex) *
                                         sizeof(std::uint32_t));
}

void SetColorUniform(GLint location, const Color& c) {
    glUniform4f(location, c.r, c.g, c.b, c.a);
}

std::string_view DriverName() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString gives null on failure, and a string_view must not be built from a null pointer.
    return name != nullptr ? std::string_view(name) : std::string_view();
}
}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::Create(Window& window, GlRendererSettings settings) {
    // Shaders can only be compiled with a current context, and the constructor relies on it too.
    window.MakeCurrent();
    using S = BuiltinShaders;
    Programs programs;
    programs.lit = GlShaderProgram::Build("Lit", S::LitVertex, S::ColorFragment);
    programs.unlit = GlShaderProgram::Build("Unlit", S::UnlitVertex, S::ColorFragment);
    programs.softDisc = GlShaderProgram::Build("SoftDisc", S::TexturedVertex, S::SoftDiscFragment);
    programs.text = GlShaderProgram::Build("Text", S::TexturedVertex, S::TextFragment);
    programs.outline = GlShaderProgram::Build("Outline", S::OutlineVertex, S::ColorFragment);
    programs.background =
        GlShaderProgram::Build("Background", S::BackgroundVertex, S::BackgroundFragment);
    // Checked after all six builds, so one failed start logs every broken shader, not just the
    // first.
    if (!programs.lit || !programs.unlit || !programs.softDisc || !programs.text ||
        !programs.outline || !programs.background) {
        Log::Error("The renderer cannot start without its shaders");
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not reach it.
    return std::unique_ptr<GlRenderer>(new GlRenderer(window, std::move(programs), settings));
}

// Needs the window's context current, as Create leaves it. value_or evaluates its argument even
// when the setting is given, so the driver's name is queried either way.
GlRenderer::GlRenderer(Window& window, Programs programs, const GlRendererSettings& settings)
    : window(window),
      programs(std::move(programs)),
      rasterizer(settings.fontPath),
      textQuad(MeshBuilder::MakeQuad(1.0f, 1.0f)),
      chunker(settings.trianglesPerChunk.value_or(
          SubmissionChunker::TrianglesPerChunkFor(DriverName()))) {
    SetRenderScale(settings.renderScale);
    const auto scene = ScenePrograms();
    for (std::size_t i = 0; i < scene.size(); ++i) {
        uniforms.viewProjection[i] = scene[i]->Uniform("uViewProjection");
    }
    // The parameter of the same name has been moved from and hides the member, hence
    // this->programs from here on.
    const GlShaderProgram& lit = *this->programs.lit;
    uniforms.skyAmbient = lit.Uniform("uSkyAmbient");
    uniforms.groundAmbient = lit.Uniform("uGroundAmbient");
    uniforms.lightCount = lit.Uniform("uLightCount");
    for (int i = 0; i < 2; ++i) {
        // GL looks up array elements by their full name, such as "uLightColor[1]".
        const std::string index = "[" + std::to_string(i) + "]";
        uniforms.lightDirection[i] = lit.Uniform(("uLightDirection" + index).c_str());
        uniforms.lightColor[i] = lit.Uniform(("uLightColor" + index).c_str());
    }
    uniforms.viewportSize = this->programs.outline->Uniform("uViewportSize");
    uniforms.pixelsPerPoint = this->programs.outline->Uniform("uPixelsPerPoint");
    uniforms.textTexture = this->programs.text->Uniform("uTexture");
    uniforms.backgroundBottom = this->programs.background->Uniform("uBottom");
    uniforms.backgroundTop = this->programs.background->Uniform("uTop");
    // Only the name is made here; UploadInstances gives it storage once there are instances to
    // hold.
    glGenBuffers(1, &instanceBuffer);
    glGenVertexArrays(1, &emptyVertexArray);
}

GlRenderer::~GlRenderer() {
    // The members are destroyed after this body, so the context made current here also serves the
    // deletes of the programs and cached meshes.
    window.MakeCurrent();
    glDeleteBuffers(1, &instanceBuffer);
    glDeleteVertexArrays(1, &emptyVertexArray);
}

// The order must stay the same between the lookup in the constructor and the writes in
// SetUniforms, as both pair programs with locations by index. The background is left out because
// it gets no camera matrix.
std::array<const GlShaderProgram*, 5> GlRenderer::ScenePrograms() const {
    return {programs.lit.get(), programs.unlit.get(), programs.softDisc.get(), programs.text.get(),
            programs.outline.get()};
}

WindowSize GlRenderer::ScreenSize() const {
    return window.DrawableSize();
}

bool GlRenderer::RequestScreenshot(const std::string& path) {
    if (path.empty()) {
        Log::Error("A screenshot needs a file name");
        return false;
    }
    // Only notes the name; the next RenderFrame writes the file. A second request before then
    // replaces the first, and true means accepted, not written.
    pendingScreenshot = path;
    return true;
}

void GlRenderer::RenderFrame() {
    DrawFrame();
    // Read before Present, while the back buffer still holds this frame; its contents are not
    // guaranteed after a swap.
    if (!pendingScreenshot.empty()) {
        const std::string path = std::move(pendingScreenshot);
        // A moved-from string has no promised value, so it is emptied explicitly. Doing so before
        // the write also means a failed write is not tried again on the next frame.
        pendingScreenshot.clear();
        if (ReadFrame().WritePng(path)) {
            Log::Info("Screenshot written to " + path);
        }
    }
    window.Present();
    pacer.EndFrame();
}

void GlRenderer::DrawFrame() {
    SceneCollector::Collect(ScreenSize(), sceneList);
    DrawList(sceneList);
    RunOverlayPasses();
}

void GlRenderer::SetRenderScale(float scale) {
    // NaN needs its own case because std::clamp would let it through. Otherwise 0.1 becomes 0.25
    // and 2 becomes 1.
    renderScale = std::isnan(scale) ? 1.0f : std::clamp(scale, MinRenderScale, 1.0f);
}

WindowSize GlRenderer::SceneSize(const WindowSize& screen) const {
    if (renderScale >= 1.0f) {
        return screen;
    }
    auto scaled = [this](int pixels) {
        // Adding 0.5 rounds to the nearest pixel, and the lower bound keeps a tiny window from
        // giving an empty target. At scale 0.5, 1920 x 1081 becomes 960 x 541.
        return std::max(1, static_cast<int>(static_cast<float>(pixels) * renderScale + 0.5f));
    };
    return {scaled(screen.width), scaled(screen.height)};
}

void GlRenderer::DrawList(const RenderList& list) {
    window.MakeCurrent();
    // Advanced before any cache lookup, so everything this list uses carries the current number
    // and has age 0 when ReleaseUnused runs.
    ++frame;
    stats = FrameStats{};
    const WindowSize screen = window.DrawableSize();
    const WindowSize size = SceneSize(screen);
    // Compares sizes, not the scale: a scale just under 1 that rounds back to the full size skips
    // the extra target.
    const bool scaled = size.width != screen.width || size.height != screen.height;
    if (scaled) {
        sceneTarget.Bind(size);
    }
    glViewport(0, 0, size.width, size.height);
    // glClear obeys the scissor box and the write masks, so settings left by earlier drawing could
    // keep parts of the old picture.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    const Color clear = list.hasCamera ? list.camera.backgroundBottom : Color::Black();
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (list.hasCamera) {
        batcher.Build(list.items, list.camera.position);
        // Must come between Build, whose instances it copies, and the upload, which sends the
        // combined list.
        PrepareTexts(list);
        UploadInstances();
        SetUniforms(list, size);
        // The view mirrors the scene into GL's camera space, so front faces turn clockwise.
        glFrontFace(GL_CW);
        glEnable(GL_DEPTH_TEST);
        // Lets fragments of equal depth pass, which GL's default of GL_LESS would reject.
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        // The background is drawn once, just before the first transparent batch, so that blending
        // finds it in place. This relies on the batcher putting solid batches and outlines ahead
        // of transparent ones.
        bool backgroundDrawn = false;
        for (const engine::DrawBatch& batch : batcher.batches()) {
            // The sky goes behind the solid scene, so it only shades what nothing covers.
            if (!backgroundDrawn && batch.pass == RenderPass::Transparent) {
                DrawBackground(list.camera);
                backgroundDrawn = true;
            }
            DrawBatch(batch);
        }
        // Without transparent batches the loop never reached the background, and the texts still
        // have to blend over it.
        if (!backgroundDrawn) {
            DrawBackground(list.camera);
        }
        DrawTexts();
        // Unbinding keeps later index buffer binds from altering a mesh's vertex array. The calls
        // after it bring the other state back to GL's defaults for whatever draws next.
        glBindVertexArray(0);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glFrontFace(GL_CCW);
    }
    if (scaled) {
        sceneTarget.PresentTo(screen);
        // The overlays draw at full resolution, so the viewport must leave the scaled size.
        glViewport(0, 0, screen.width, screen.height);
    }
    chunker.EndFrame();
    // Released only after the last draw, when no reference handed out by the cache is still in
    // use.
    meshes.ReleaseUnused(frame);
    texts.ReleaseUnused(frame);
    CheckErrors();
}

// Names the switch that PassShown checks for a batch. Transparent soft discs count as shadows,
// while other transparent batches share Blended with the texts.
FramePass GlRenderer::PassOf(const engine::DrawBatch& batch) {
    switch (batch.pass) {
        case RenderPass::Opaque:
            return FramePass::Opaque;
        case RenderPass::Outline:
            return FramePass::Outlines;
        case RenderPass::Transparent:
            break;
    }
    return batch.shader == ShaderKind::SoftDisc ? FramePass::Shadows : FramePass::Blended;
}

void GlRenderer::DrawBackground(const CameraView& camera) {
    // With equal colours the clear has already painted the result. A hidden background likewise
    // leaves the flat bottom colour.
    if (camera.backgroundTop == camera.backgroundBottom || !PassShown(FramePass::Background)) {
        return;
    }
    programs.background->Use();
    SetColorUniform(uniforms.backgroundBottom, camera.backgroundBottom);
    SetColorUniform(uniforms.backgroundTop, camera.backgroundTop);
    // The depth test stays on, so solid surfaces still cover the background, but its own depth is
    // not recorded.
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_POLYGON_OFFSET_FILL);
    // This array enables no attributes, so the draw reads no buffer and the shader has to place
    // the three vertices itself.
    glBindVertexArray(emptyVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // Culling and depth writes are switched back on for the batches that follow. Blending and
    // polygon offset can stay off, since DrawBatch and DrawTexts set both themselves.
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    ++stats.drawCalls;
    ++stats.triangles;
}

void GlRenderer::PrepareTexts(const RenderList& list) {
    // Batches keep their firstInstance because their instances stay at the front: after 40 of
    // them, the first text gets index 40.
    instances = batcher.instances();
    preparedTexts.clear();
    textOrder.clear();
    for (const TextItem& item : list.texts) {
        textOrder.push_back(&item);
    }
    // Far texts first, so nearer ones blend over them; equal ones keep the list's order (the
    // pointers run in it), without the buffer std::stable_sort takes every frame.
    const Vector3 eye = list.camera.position;
    std::sort(textOrder.begin(), textOrder.end(), [&](const TextItem* a, const TextItem* b) {
        const float farA = glm::distance(Vector3(a->world[3]), eye);
        const float farB = glm::distance(Vector3(b->world[3]), eye);
        return farA > farB || (farA == farB && std::less<const TextItem*>()(a, b));
    });
    for (const TextItem* item : textOrder) {
        const TextTextureCache::Texture* texture = texts.Get(*item, rasterizer, frame);
        // A text without a texture gets neither an instance nor a draw.
        if (texture == nullptr) {
            continue;
        }
        // The height follows from the line count and the width from the texture's proportions. Two
        // lines of height 0.5 on a 300 x 100 texture give a quad 3 wide and 1 high.
        const float height = item->lineHeight * texture->lines;
        const float width =
            height * static_cast<float>(texture->width) / static_cast<float>(texture->height);
        InstanceData instance;
        instance.world = glm::scale(item->world, Vector3(width, height, 1.0f));
        instance.color = item->color;
        instance.params.x = item->diffuse;
        // Taken before the push, so the size is the index the new instance is about to get.
        preparedTexts.push_back({texture->id, static_cast<std::uint32_t>(instances.size())});
        instances.push_back(instance);
    }
}

void GlRenderer::UploadInstances() {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    if (instances.size() > instanceCapacity) {
        // At least doubles, so a slowly growing scene seldom needs new storage, and it never
        // shrinks. From 256, a need of 257 gives 512 and a need of 2000 gives 2000.
        instanceCapacity = std::max<std::size_t>({instances.size(), instanceCapacity * 2, 256});
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(instanceCapacity * sizeof(InstanceData)), nullptr,
                     GL_DYNAMIC_DRAW);
        ++instanceAllocations;
    }
    if (!instances.empty()) {
        glBufferSubData(GL_ARRAY_BUFFER, 0,
                        static_cast<GLsizeiptr>(instances.size() * sizeof(InstanceData)),
                        instances.data());
    }
}

void GlRenderer::SetUniforms(const RenderList& list, const WindowSize& size) {
    const glm::mat4 viewProjection = list.camera.projection * list.camera.view;
    const auto scene = ScenePrograms();
    for (std::size_t i = 0; i < scene.size(); ++i) {
        // glUniform calls write to the program in use, so each program must be selected before its
        // values are set.
        scene[i]->Use();
        glUniformMatrix4fv(uniforms.viewProjection[i], 1, GL_FALSE, glm::value_ptr(viewProjection));
    }
    programs.lit->Use();
    const Color& sky = sceneLighting.skyAmbient;
    const Color& ground = sceneLighting.groundAmbient;
    glUniform3f(uniforms.skyAmbient, sky.r, sky.g, sky.b);
    glUniform3f(uniforms.groundAmbient, ground.r, ground.g, ground.b);
    // There are locations for two lights only; further ones in the list are ignored.
    const auto lightCount = static_cast<GLint>(std::min<std::size_t>(list.lights.size(), 2));
    glUniform1i(uniforms.lightCount, lightCount);
    for (GLint i = 0; i < lightCount; ++i) {
        const LightData& light = list.lights[i];
        const Vector3 direction = glm::normalize(light.direction);
        const Vector3 color =
            Vector3(light.color.r, light.color.g, light.color.b) * light.intensity;
        glUniform3fv(uniforms.lightDirection[i], 1, glm::value_ptr(direction));
        glUniform3fv(uniforms.lightColor[i], 1, glm::value_ptr(color));
    }
    programs.outline->Use();
    glUniform2f(uniforms.viewportSize, static_cast<float>(size.width),
                static_cast<float>(size.height));
    // Uses the height of the scene, not the screen, so outlines keep their width after stretching.
    // On a 1280 pixel screen a point is 2 pixels; at half scale it is 1, later stretched to 2.
    glUniform1f(uniforms.pixelsPerPoint, static_cast<float>(size.height) / PointsPerScreenHeight);
    programs.text->Use();
    // Texture unit 0, the one DrawTexts binds to.
    glUniform1i(uniforms.textTexture, 0);
}

const GlShaderProgram& GlRenderer::ProgramFor(ShaderKind shader, RenderPass pass) const {
    // The outline pass overrides the shader the batch asks for.
    if (pass == RenderPass::Outline) {
        return *programs.outline;
    }
    switch (shader) {
        case ShaderKind::Lit:
            return *programs.lit;
        case ShaderKind::Unlit:
            return *programs.unlit;
        case ShaderKind::SoftDisc:
            return *programs.softDisc;
        case ShaderKind::Text:
            return *programs.text;
    }
    return *programs.lit;
}

void GlRenderer::DrawBatch(const engine::DrawBatch& batch) {
    if (!PassShown(PassOf(batch))) {
        return;
    }
    const bool blended = batch.pass == RenderPass::Transparent;
    if (blended) {
        glEnable(GL_BLEND);
        // Alpha has its own factors so that the frame stays opaque: a source alpha of 0.5 over 1
        // gives 0.5 + 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    // Blended surfaces test depth without writing it, so they do not cut holes into ones drawn
    // later.
    glDepthMask(blended ? GL_FALSE : GL_TRUE);
    // Outlines show only the far side of their enlarged hull, which leaves a rim visible around
    // the object.
    glCullFace(batch.pass == RenderPass::Outline ? GL_FRONT : GL_BACK);
    // Ground spots lie on the floor; pull them forward so they never flicker into it.
    if (batch.shader == ShaderKind::SoftDisc) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.0f, -4.0f);
    } else {
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
    ProgramFor(batch.shader, batch.pass).Use();
    // Get may upload the mesh, which changes the bound vertex array and buffer, so it has to come
    // before Bind.
    const GpuMesh& gpu = meshes.Get(*batch.mesh, frame);
    // OpenGL ES 3.0 draws have no first-instance argument; shifting the attribute offset does that
    // job.
    gpu.Bind(instanceBuffer, static_cast<GLintptr>(batch.firstInstance * sizeof(InstanceData)));
    const SubMesh& sub = batch.mesh->subMeshes()[batch.subMesh];
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                            IndexOffset(sub.firstIndex), static_cast<GLsizei>(batch.instanceCount));
    const std::size_t triangles =
        static_cast<std::size_t>(sub.indexCount / 3) * batch.instanceCount;
    ++stats.drawCalls;
    stats.instances += batch.instanceCount;
    stats.triangles += triangles;
    chunker.Submitted(triangles);
}

void GlRenderer::DrawTexts() {
    if (preparedTexts.empty() || !PassShown(FramePass::Blended)) {
        return;
    }
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // Texts stay visible from behind. The depth test is still on, so nearer solid surfaces hide
    // them.
    glDisable(GL_CULL_FACE);
    glDisable(GL_POLYGON_OFFSET_FILL);
    programs.text->Use();
    glActiveTexture(GL_TEXTURE0);
    const GpuMesh& gpu = meshes.Get(*textQuad, frame);
    const SubMesh& sub = textQuad->subMeshes().front();
    for (const PreparedText& text : preparedTexts) {
        glBindTexture(GL_TEXTURE_2D, text.texture);
        // Every text has its own texture and so its own draw; binding again moves the instance
        // attributes to its entry.
        gpu.Bind(instanceBuffer, static_cast<GLintptr>(text.instance * sizeof(InstanceData)));
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                                IndexOffset(sub.firstIndex), 1);
        ++stats.drawCalls;
        ++stats.instances;
        stats.triangles += sub.indexCount / 3;
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

Bitmap GlRenderer::ReadFrame() const {
    window.MakeCurrent();
    const WindowSize size = window.DrawableSize();
    Bitmap image(size.width, size.height);
    // RGBA pixels take 4 bytes, so rows are always aligned and arrive without padding.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glReadPixels(0, 0, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE, image.bytes().data());
    // GL delivers the bottom row first.
    image.FlipRows();
    return image;
}

void GlRenderer::CheckErrors() {
    // GL can hold several error flags at once, so they are read until none is left. Each code is
    // logged only the first time, which keeps an error repeated every frame from flooding the log.
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        if (std::find(reportedErrors.begin(), reportedErrors.end(), error) ==
            reportedErrors.end()) {
            reportedErrors.push_back(error);
            char code[16];
            std::snprintf(code, sizeof(code), "0x%04X", error);
            Log::Error(std::string("OpenGL reported error ") + code + " while drawing");
        }
    }
}

}  // namespace engine
