/*
 * Draws a UIDrawList with OpenGL, using one shader, one vertex buffer and one draw call per
 * command. Create hands out a batcher only when its shader has built. Draw saves the GL state,
 * grows its buffers if needed, uploads all vertices at once, then sets texture, scissor and holes
 * for each command in turn. A texture is sent again when its version differs from the one last
 * sent, and its GL copy is deleted once the UITexture is gone. The GL context must be current for
 * all of this, the destructor included.
 */
#include "engine/ui/UIBatcher.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

namespace {

// Positions arrive in screen pixels and are mapped to -1..1, so x 960 on a 1920 wide screen
// becomes 0. The location numbers must match the attribute table in UIBatcher::Build. Shape and
// fill are flat because they describe the whole quad and must not be interpolated.
const char* const VertexSource = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec4 aFill;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
flat out vec4 vShape;
flat out vec4 vFill;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vShape = aShape;
    vFill = aFill;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Rounded corners and the holes use the signed distance to a rounded box, blended over about
// one pixel so edges stay smooth at any scale.
const char* const FragmentSource = R"(#version 300 es
precision highp float;
uniform sampler2D uTexture;
uniform int uHoleCount;
uniform vec4 uHoles[4];
uniform float uHoleRadii[4];
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
flat in vec4 vShape;
flat in vec4 vFill;
out vec4 fragColor;
const float TAU = 6.28318530718;
float roundedBox(vec2 p, vec2 halfSize, float r) {
    vec2 q = abs(p) - halfSize + vec2(r);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
void main() {
    vec4 texel = texture(uTexture, vUv);
    vec4 color = vColor;
    if (vShape.w > 0.5) {
        color.a *= texel.r;
    } else {
        color *= texel;
    }
    float radius = min(vShape.z, min(vShape.x, vShape.y));
    if (radius > 0.0) {
        float d = roundedBox(vLocal, vShape.xy, radius);
        color.a *= clamp(0.5 - d / max(fwidth(d), 1e-4), 0.0, 1.0);
    }
    if (vFill.x > 0.5 && vFill.x < 1.5) {
        float t = vLocal.x / (2.0 * vShape.x) + 0.5;
        if (vFill.z > 0.5) {
            t = 1.0 - t;
        }
        if (t > vFill.y) {
            discard;
        }
    } else if (vFill.x > 1.5) {
        float angle = atan(vLocal.y, vLocal.x) - vFill.z;
        if (vFill.w > 0.5) {
            angle = -angle;
        }
        if (fract(angle / TAU) > vFill.y) {
            discard;
        }
    }
    for (int i = 0; i < 4; ++i) {
        if (i >= uHoleCount) {
            break;
        }
        vec4 hole = uHoles[i];
        float r = min(uHoleRadii[i], min(hole.z, hole.w));
        color.a *= clamp(roundedBox(gl_FragCoord.xy - hole.xy, hole.zw, r) + 0.5, 0.0, 1.0);
    }
    if (color.a <= 0.0) {
        discard;
    }
    fragColor = color;
}
)";

// GL state the interface pass changes, put back afterwards so the 3D pass finds its own.
class SavedState {
public:
    SavedState() {
        blend = glIsEnabled(GL_BLEND);
        depth = glIsEnabled(GL_DEPTH_TEST);
        cull = glIsEnabled(GL_CULL_FACE);
        scissor = glIsEnabled(GL_SCISSOR_TEST);
        stencil = glIsEnabled(GL_STENCIL_TEST);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
        glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
        // The 2D texture binding belongs to the active unit, so the caller's unit is noted first
        // and unit 0, the one this pass uses, is then selected before its binding is read.
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetIntegerv(GL_SCISSOR_BOX, scissorBox);
        glGetIntegerv(GL_BLEND_SRC_RGB, &srcRgb);
        glGetIntegerv(GL_BLEND_DST_RGB, &dstRgb);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &srcAlpha);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &dstAlpha);
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpack);
    }
    ~SavedState() {
        Toggle(GL_BLEND, blend);
        Toggle(GL_DEPTH_TEST, depth);
        Toggle(GL_CULL_FACE, cull);
        Toggle(GL_SCISSOR_TEST, scissor);
        Toggle(GL_STENCIL_TEST, stencil);
        glDepthMask(depthMask);
        glUseProgram(program);
        // The index buffer binding is part of the vertex array, so restoring the array brings it
        // back and it needs no field here.
        glBindVertexArray(vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, arrayBuffer);
        // Unit 0 must still be active here; switching to the caller's unit first would put this
        // texture on the wrong unit.
        glBindTexture(GL_TEXTURE_2D, texture);
        glActiveTexture(activeTexture);
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        glScissor(scissorBox[0], scissorBox[1], scissorBox[2], scissorBox[3]);
        glBlendFuncSeparate(srcRgb, dstRgb, srcAlpha, dstAlpha);
        glPixelStorei(GL_UNPACK_ALIGNMENT, unpack);
    }
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;

private:
    static void Toggle(GLenum cap, GLboolean on) { on ? glEnable(cap) : glDisable(cap); }

    GLboolean blend, depth, cull, scissor, stencil, depthMask = GL_TRUE;
    GLint program = 0, vertexArray = 0, arrayBuffer = 0, activeTexture = 0, texture = 0;
    GLint viewport[4] = {}, scissorBox[4] = {};
    GLint srcRgb = 0, dstRgb = 0, srcAlpha = 0, dstAlpha = 0, unpack = 4;
};

}  // namespace

// A constructor cannot return a failure, so the GL work sits in Build and a batcher whose shader
// fails is dropped here.
std::unique_ptr<UIBatcher> UIBatcher::Create() {
    std::unique_ptr<UIBatcher> batcher(new UIBatcher());
    if (!batcher->Build()) {
        return nullptr;
    }
    return batcher;
}

bool UIBatcher::Build() {
    program = GlShaderProgram::Build("interface", VertexSource, FragmentSource);
    if (!program) {
        return false;
    }
    screenLocation = program->Uniform("uScreen");
    textureLocation = program->Uniform("uTexture");
    holeCountLocation = program->Uniform("uHoleCount");
    holesLocation = program->Uniform("uHoles");
    holeRadiiLocation = program->Uniform("uHoleRadii");

    // Build runs outside SavedState, so it puts back the bindings it changes itself.
    GLint previousArray = 0, previousBuffer = 0, previousTexture = 0;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &previousArray);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &previousBuffer);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);

    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    // The bound vertex array records this binding, so Draw gets the index buffer just by binding
    // the array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    struct Attribute {
        GLuint location;
        GLint components;
        std::size_t offset;
    };
    // Location, float count and byte offset of each UIVertex field; a change to that struct or to
    // the shader inputs has to be repeated here.
    const Attribute attributes[] = {
        {0, 2, offsetof(UIVertex, position)}, {1, 2, offsetof(UIVertex, uv)},
        {2, 4, offsetof(UIVertex, color)},    {3, 2, offsetof(UIVertex, local)},
        {4, 4, offsetof(UIVertex, shape)},    {5, 4, offsetof(UIVertex, fill)}};
    for (const Attribute& a : attributes) {
        glEnableVertexAttribArray(a.location);
        // Each pointer call captures the buffer bound to GL_ARRAY_BUFFER at that moment, so
        // vertexBuffer has to be bound before this loop.
        glVertexAttribPointer(a.location, a.components, GL_FLOAT, GL_FALSE, sizeof(UIVertex),
                              reinterpret_cast<const void*>(a.offset));
    }

    // One white pixel stands in when a quad has no texture: multiplying by white leaves the vertex
    // colour as it is, so plain quads need no second shader.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture);
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps, and without them the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glBindVertexArray(static_cast<GLuint>(previousArray));
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(previousBuffer));
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previousTexture));
    return true;
}

UIBatcher::~UIBatcher() {
    for (auto& [id, upload] : uploads) {
        glDeleteTextures(1, &upload.name);
    }
    glDeleteTextures(1, &whiteTexture);
    glDeleteBuffers(1, &indexBuffer);
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteVertexArrays(1, &vertexArray);
}

// Binds to whichever unit is active and uploads with the current unpack alignment, so Draw sets
// unit 0 and alignment 1 beforehand.
GLuint UIBatcher::Bind(const std::shared_ptr<UITexture>& texture) {
    if (!texture) {
        glBindTexture(GL_TEXTURE_2D, whiteTexture);
        return whiteTexture;
    }
    // Looking up an unknown id creates its entry, and the zero name then marks it as needing a GL
    // texture.
    Upload& upload = uploads[texture->id()];
    if (upload.name == 0) {
        glGenTextures(1, &upload.name);
        upload.texture = texture;
    }
    glBindTexture(GL_TEXTURE_2D, upload.name);
    // The whole image is sent again, which also lets a texture change its size between versions.
    // Alpha8 pixels go into the red channel, where the shader reads them as coverage.
    if (upload.version != texture->version()) {
        bool rgba = texture->format() == UITextureFormat::Rgba8;
        glTexImage2D(GL_TEXTURE_2D, 0, rgba ? GL_RGBA8 : GL_R8, texture->width(), texture->height(),
                     0, rgba ? GL_RGBA : GL_RED, GL_UNSIGNED_BYTE, texture->pixels().data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        upload.version = texture->version();
    }
    return upload.name;
}

void UIBatcher::ReleaseUnused() {
    for (auto it = uploads.begin(); it != uploads.end();) {
        // The entry only watches the UITexture and does not keep it alive; erase returns the next
        // entry, so the loop must not advance again.
        if (it->second.texture.expired()) {
            glDeleteTextures(1, &it->second.name);
            it = uploads.erase(it);
        } else {
            ++it;
        }
    }
}

void UIBatcher::Draw(const UIDrawList& list, const Vector2& screenSize) {
    drawCalls = 0;
    // A frame with nothing to draw still frees old textures and leaves the rest of the GL state
    // alone.
    if (list.quadCount() == 0) {
        ReleaseUnused();
        return;
    }
    // Lives until Draw returns, so the caller's state comes back after the last command.
    SavedState saved;
    glViewport(0, 0, static_cast<GLsizei>(screenSize.x), static_cast<GLsizei>(screenSize.y));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    // No depth is used, so what is drawn later covers what came before and the order of the list
    // decides.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up properly: 0.5 over 0.5 gives 0.5 + 0.5 *
    // 0.5 = 0.75, where the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Single-channel rows are packed tightly. With the default alignment of 4, a row 5 pixels wide
    // would be read as 8 bytes and the image would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    program->Use();
    glUniform2f(screenLocation, screenSize.x, screenSize.y);
    glUniform1i(textureLocation, 0);
    glBindVertexArray(vertexArray);

    // Every quad uses the same index pattern, so the buffer is rewritten only when it has to grow.
    // Quad 1 gets 4, 5, 6, 4, 6, 7. The vertex array must already be bound, since the upload goes
    // to the index buffer it holds.
    if (list.quadCount() > indexCapacity) {
        indexCapacity = std::max<std::size_t>(list.quadCount(), indexCapacity * 2);
        std::vector<std::uint32_t> indices;
        indices.reserve(indexCapacity * 6);
        for (std::uint32_t q = 0; q < indexCapacity; ++q) {
            for (std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) {
                indices.push_back(q * 4 + corner);
            }
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        ++allocations;
    }
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    // Storage grows to the largest frame seen and is then only written into.
    if (list.vertices().size() > vertexCapacity) {
        // At least doubling keeps a slowly growing interface from reallocating on every frame.
        vertexCapacity = std::max<std::size_t>(list.vertices().size(), vertexCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity * sizeof(UIVertex)),
                     nullptr, GL_DYNAMIC_DRAW);
        ++allocations;
    }
    // Writes into existing storage only, so the growth step above has to come first.
    glBufferSubData(GL_ARRAY_BUFFER, 0,
                    static_cast<GLsizeiptr>(list.vertices().size() * sizeof(UIVertex)),
                    list.vertices().data());

    for (const UIDrawCommand& command : list.commands()) {
        glActiveTexture(GL_TEXTURE0);
        Bind(command.texture);
        if (command.scissor) {
            const Rect2D& s = *command.scissor;
            // Rounds outwards so partly covered pixels are kept: x 10.4 with width 20.2 becomes 10
            // to 31.
            GLint x0 = static_cast<GLint>(std::floor(s.x)),
                  y0 = static_cast<GLint>(std::floor(s.y));
            GLint x1 = static_cast<GLint>(std::ceil(s.x + s.width));
            GLint y1 = static_cast<GLint>(std::ceil(s.y + s.height));
            glEnable(GL_SCISSOR_TEST);
            // A negative size is a GL error, so it is raised to zero, which lets nothing through.
            glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        GLfloat holes[16] = {};
        GLfloat radii[4] = {};
        // Four is the size of the shader's hole arrays and matches Image::MaxHoles; holes beyond
        // that are left out.
        GLint holeCount = static_cast<GLint>(std::min<std::size_t>(command.holes.size(), 4));
        for (GLint i = 0; i < holeCount; ++i) {
            const UIHole& hole = command.holes[i];
            Vector2 centre = hole.screenRect.center();
            // Each hole is sent as centre and half size in screen pixels from the lower left, the
            // same space as gl_FragCoord, so no conversion is needed.
            holes[i * 4 + 0] = centre.x;
            holes[i * 4 + 1] = centre.y;
            holes[i * 4 + 2] = hole.screenRect.width * 0.5f;
            holes[i * 4 + 3] = hole.screenRect.height * 0.5f;
            radii[i] = hole.cornerRadius;
        }
        glUniform1i(holeCountLocation, holeCount);
        glUniform4fv(holesLocation, 4, holes);
        glUniform1fv(holeRadiiLocation, 4, radii);
        // The last argument is a byte offset into the index buffer: a command starting at quad 10
        // begins at 10 * 6 * 4 = 240.
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(command.quadCount * 6), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(command.firstQuad * 6 * sizeof(std::uint32_t)));
        ++drawCalls;
    }
    ReleaseUnused();
}

}  // namespace engine
