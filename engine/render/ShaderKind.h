#pragma once

namespace engine {

// The built-in shaders a material can use.
enum class ShaderKind {
    Lit,       // soft lambert with hemisphere ambient; outline when "_OtlWidth" > 0
    Unlit,     // flat "_Color" times the vertex colour
    SoftDisc,  // a round spot fading to its rim (blob shadows, glows), always blended
    Text,      // 3D text, always blended
};

}  // namespace engine
