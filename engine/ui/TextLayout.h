#pragma once

#include <string>
#include <vector>

#include "engine/ui/PlacedGlyph.h"

namespace engine {

class GlyphAtlas;

// Places the characters of a text in the pixels of one glyph atlas. Lines break at '\n' and,
// with wrapping, at the last space before a line would pass the box width (a single word wider
// than the box stays whole). Each line is aligned in the box: 0 left, 0.5 centre, 1 right.
// With an outline, every outline glyph comes before every fill glyph, so no outline covers a
// neighbouring letter.
class TextLayout {
public:
    struct Settings {
        float boxWidth = 0.0f;
        float horizontalAlign = 0.0f;
        bool wrap = false;
        int outlinePixels = 0;
    };

    static TextLayout Build(const std::u32string& text, GlyphAtlas& atlas,
                            const Settings& settings);

    const std::vector<PlacedGlyph>& glyphs() const { return placed; }
    const std::vector<float>& lineWidths() const { return widths; }
    float height() const { return blockHeight; }

private:
    std::vector<PlacedGlyph> placed;
    std::vector<float> widths;
    float blockHeight = 0.0f;
};

}  // namespace engine
