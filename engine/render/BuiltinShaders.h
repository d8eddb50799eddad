#pragma once

namespace engine {

// GLSL ES 3.00 sources of the renderer's shaders (phones run exactly these).
// Vertex attributes: 0 position, 1 normal, 2 colour, 3 uv, 4 smooth normal; per instance
// 5-8 world matrix columns, 9 colour, 10 parameters.
struct BuiltinShaders {
    static const char* const LitVertex;
    static const char* const UnlitVertex;
    static const char* const TexturedVertex;
    // The interpolated colour as it is: lit, unlit and outline surfaces.
    static const char* const ColorFragment;
    static const char* const SoftDiscFragment;
    static const char* const TextFragment;
    static const char* const OutlineVertex;
    static const char* const BackgroundVertex;
    static const char* const BackgroundFragment;
};

}  // namespace engine
