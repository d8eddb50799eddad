#pragma once

namespace engine {

// One rasterised character in a glyph atlas, in atlas pixels (rows from the top).
struct Glyph {
    int atlasX = 0;
    int atlasY = 0;
    int width = 0;  // zero for characters without ink, such as a space
    int height = 0;
    int offsetX = 0;  // ink's left edge relative to the pen position
    int offsetY = 0;  // ink's top edge below the top of the line
    int advance = 0;  // pen step to the next character
};

}  // namespace engine
