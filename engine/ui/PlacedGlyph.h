#pragma once

namespace engine {

struct Glyph;

// A glyph at its place in a laid-out text: ink top-left in atlas pixels relative to the top-left
// of the text block, y growing downwards.
struct PlacedGlyph {
    const Glyph* glyph = nullptr;
    float x = 0.0f;
    float y = 0.0f;
    bool outline = false;
};

}  // namespace engine
