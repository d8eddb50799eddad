/*
 * Holds the shader sources as raw strings, each starting directly with its #version line because
 * GLSL ES requires that line first. The vertex stages for surfaces place an instance by its four
 * world columns and multiply vertex colour by instance colour, passing the result on as vColor.
 * The instance value iParams.x has two meanings: surface stages darken by it as a fraction, while
 * the outline stage reads it as a width in points. DrawBatcher fills it to match the pass, so the
 * two must change together.
 */
#include "engine/render/BuiltinShaders.h"

namespace engine {

// Lit surfaces are shaded per vertex: their faces are flat or gently curved, so it looks the
// same, and a software rasteriser then only interpolates one colour per pixel.
// Wrapped lambert: the shaded side still gets a little light, which keeps the look soft.
const char* const BuiltinShaders::LitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 5) in vec4 iWorld0;
layout(location = 6) in vec4 iWorld1;
layout(location = 7) in vec4 iWorld2;
layout(location = 8) in vec4 iWorld3;
layout(location = 9) in vec4 iColor;
layout(location = 10) in vec4 iParams;
uniform mat4 uViewProjection;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform int uLightCount;
uniform vec3 uLightDirection[2];
uniform vec3 uLightColor[2];
out vec4 vColor;
// The inverse transpose up to a positive scale, which the normals are normalised after anyway:
// three cross products instead of a matrix inverse for every vertex.
mat3 NormalMatrix(mat3 m) {
    mat3 cofactors = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    return dot(m[0], cofactors[0]) < 0.0 ? -cofactors : cofactors;
}
void main() {
    mat4 world = mat4(iWorld0, iWorld1, iWorld2, iWorld3);
    vec3 n = normalize(NormalMatrix(mat3(world)) * aNormal);
    vec3 light = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    for (int i = 0; i < 2; ++i) {
        if (i >= uLightCount) {
            break;
        }
        float facing = dot(n, -uLightDirection[i]);
        light += uLightColor[i] * max((facing + 0.3) / 1.3, 0.0);
    }
    vec4 color = aColor * iColor;
    vColor = vec4(color.rgb * light * (1.0 - clamp(iParams.x, 0.0, 1.0)), color.a);
    gl_Position = uViewProjection * world * vec4(aPosition, 1.0);
}
)";

// Skips the light sum, so the normal has no effect on the result. An iParams.x of 0.25 leaves 75%
// of the colour, 1 or more gives black, and alpha is left alone so that darkening never changes
// opacity.
const char* const BuiltinShaders::UnlitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 5) in vec4 iWorld0;
layout(location = 6) in vec4 iWorld1;
layout(location = 7) in vec4 iWorld2;
layout(location = 8) in vec4 iWorld3;
layout(location = 9) in vec4 iColor;
layout(location = 10) in vec4 iParams;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    mat4 world = mat4(iWorld0, iWorld1, iWorld2, iWorld3);
    vec4 color = aColor * iColor;
    vColor = vec4(color.rgb * (1.0 - clamp(iParams.x, 0.0, 1.0)), color.a);
    gl_Position = uViewProjection * world * vec4(aPosition, 1.0);
}
)";

// Colours as the unlit stage does and also hands on the uv. The soft disc and text fragment stages
// read vUv, so they need this vertex stage: paired with one that doesn't write vUv, the program
// would fail to link.
const char* const BuiltinShaders::TexturedVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 5) in vec4 iWorld0;
layout(location = 6) in vec4 iWorld1;
layout(location = 7) in vec4 iWorld2;
layout(location = 8) in vec4 iWorld3;
layout(location = 9) in vec4 iColor;
layout(location = 10) in vec4 iParams;
uniform mat4 uViewProjection;
out vec4 vColor;
out vec2 vUv;
void main() {
    mat4 world = mat4(iWorld0, iWorld1, iWorld2, iWorld3);
    vec4 color = aColor * iColor;
    vColor = vec4(color.rgb * (1.0 - clamp(iParams.x, 0.0, 1.0)), color.a);
    vUv = aUv;
    gl_Position = uViewProjection * world * vec4(aPosition, 1.0);
}
)";

// The precision line is required, since GLSL ES gives fragment shaders no default precision for
// floats.
const char* const BuiltinShaders::ColorFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

const char* const BuiltinShaders::SoftDiscFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
in vec2 vUv;
out vec4 fragColor;
void main() {
    float d = length(vUv * 2.0 - 1.0);
    float fade = 1.0 - smoothstep(0.25, 1.0, d);
    fragColor = vec4(vColor.rgb, vColor.a * fade);
}
)";

// The texture's red channel is read as coverage and scales alpha only; the text's colour comes
// from the vertices. Coverage 0.5 with a colour alpha of 0.8 gives 0.4.
const char* const BuiltinShaders::TextFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
in vec2 vUv;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    float coverage = texture(uTexture, vUv).r;
    fragColor = vec4(vColor.rgb, vColor.a * coverage);
}
)";

// Pushes the hull out along the smooth normal by a width in screen points, so outlines keep
// their thickness at any distance.
const char* const BuiltinShaders::OutlineVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec3 aSmoothNormal;
layout(location = 5) in vec4 iWorld0;
layout(location = 6) in vec4 iWorld1;
layout(location = 7) in vec4 iWorld2;
layout(location = 8) in vec4 iWorld3;
layout(location = 9) in vec4 iColor;
layout(location = 10) in vec4 iParams;
uniform mat4 uViewProjection;
uniform vec2 uViewportSize;
uniform float uPixelsPerPoint;
out vec4 vColor;
// The inverse transpose up to a positive scale, which the normals are normalised after anyway:
// three cross products instead of a matrix inverse for every vertex.
mat3 NormalMatrix(mat3 m) {
    mat3 cofactors = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    return dot(m[0], cofactors[0]) < 0.0 ? -cofactors : cofactors;
}
void main() {
    mat4 world = mat4(iWorld0, iWorld1, iWorld2, iWorld3);
    vec4 clip = uViewProjection * world * vec4(aPosition, 1.0);
    vec3 worldNormal = NormalMatrix(mat3(world)) * aSmoothNormal;
    vec2 screenNormal = (uViewProjection * vec4(worldNormal, 0.0)).xy * uViewportSize;
    float length2 = dot(screenNormal, screenNormal);
    if (length2 > 1e-12) {
        vec2 pixels = normalize(screenNormal) * iParams.x * uPixelsPerPoint;
        clip.xy += pixels * 2.0 / uViewportSize * clip.w;
    }
    gl_Position = clip;
    vColor = iColor;
}
)";

// Makes one triangle from the vertex index alone, without reading an attribute: corners (-1, -1),
// (3, -1) and (-1, 3) cover the whole screen with no diagonal seam. vHeight is 0 at the bottom and
// 2 at the upper corner, which makes it 1 at the top edge of the screen. Depth comes out as
// exactly 1, so against a depth buffer cleared to 1 the depth test must accept equal values.
const char* const BuiltinShaders::BackgroundVertex = R"(#version 300 es
out float vHeight;
void main() {
    vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vHeight = corner.y * 0.5 + 0.5;
    // On the far plane: drawn after the solid scene, it only shades the pixels nothing covers.
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

const char* const BuiltinShaders::BackgroundFragment = R"(#version 300 es
precision mediump float;
in float vHeight;
uniform vec4 uBottom;
uniform vec4 uTop;
out vec4 fragColor;
void main() {
    fragColor = mix(uBottom, uTop, clamp(vHeight, 0.0, 1.0));
}
)";

}  // namespace engine
