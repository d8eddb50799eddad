/*
 * Splits a text into lines, then places each line's glyphs with a pen that moves by kerning and
 * advance. Build cuts at '\n', BreakParagraph wraps each piece, and Measure supplies the widths
 * for both wrapping and alignment. The result points at the atlas's glyphs instead of copying
 * them, so it must not be used after they are gone.
 */
#include "engine/ui/TextLayout.h"

#include <utility>

#include "engine/ui/GlyphAtlas.h"

namespace engine {

namespace {

// A half-open range of characters; the '\n' or space that caused the break belongs to no line.
struct Line {
    std::size_t begin;
    std::size_t end;
};

float Measure(const std::u32string& text, std::size_t begin, std::size_t end, GlyphAtlas& atlas) {
    float width = 0.0f;
    for (std::size_t i = begin; i < end; ++i) {
        // No kerning before the first character, just as in Build, so the measured width matches
        // where the pen ends.
        if (i > begin) {
            width += static_cast<float>(atlas.Kerning(text[i - 1], text[i]));
        }
        width += static_cast<float>(atlas.GetGlyph(text[i]).advance);
    }
    return width;
}

void BreakParagraph(const std::u32string& text, std::size_t begin, std::size_t end,
                    GlyphAtlas& atlas, const TextLayout::Settings& settings,
                    std::vector<Line>& lines) {
    std::size_t lineStart = begin;
    if (settings.wrap && settings.boxWidth > 0.0f) {
        // The value end means that no space has been seen on this line yet.
        std::size_t lastSpace = end;
        for (std::size_t i = begin; i < end; ++i) {
            if (text[i] == U' ') {
                lastSpace = i;
                continue;
            }
            bool spaceOnLine = lastSpace != end && lastSpace >= lineStart;
            // With advances of 10, no kerning and a box of 35, "ab cd" reaches 40 at 'c', so the
            // line ends at the space and the next one starts at 'c'.
            if (spaceOnLine && Measure(text, lineStart, i + 1, atlas) > settings.boxWidth) {
                lines.push_back({lineStart, lastSpace});
                lineStart = lastSpace + 1;
                lastSpace = end;
            }
        }
    }
    // Also runs for an empty paragraph, which keeps blank lines.
    lines.push_back({lineStart, end});
}

}  // namespace

TextLayout TextLayout::Build(const std::u32string& text, GlyphAtlas& atlas,
                             const Settings& settings) {
    std::vector<Line> lines;
    std::size_t paragraph = 0;
    // Going one step past the last character closes the final paragraph, so even an empty text
    // yields one line.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == U'\n') {
            BreakParagraph(text, paragraph, i, atlas, settings, lines);
            paragraph = i + 1;
        }
    }

    TextLayout layout;
    std::vector<PlacedGlyph> fills;
    float lineSkip = static_cast<float>(atlas.lineSkip());
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const Line& line = lines[n];
        float width = Measure(text, line.begin, line.end, atlas);
        layout.widths.push_back(width);
        // Negative when the line is wider than the box: width 140 in a box of 100, centred, starts
        // at -20 and sticks out evenly on both sides.
        float pen = (settings.boxWidth - width) * settings.horizontalAlign;
        float top = static_cast<float>(n) * lineSkip;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            if (i > line.begin) {
                pen += static_cast<float>(atlas.Kerning(text[i - 1], text[i]));
            }
            const Glyph& fill = atlas.GetGlyph(text[i]);
            if (settings.outlinePixels > 0) {
                const Glyph& outline = atlas.GetGlyph(text[i], settings.outlinePixels);
                if (outline.width > 0) {
                    layout.placed.push_back({&outline, pen + static_cast<float>(outline.offsetX),
                                             top + static_cast<float>(outline.offsetY), true});
                }
            }
            // Glyphs without ink, such as a space, add no quad but still move the pen.
            if (fill.width > 0) {
                fills.push_back({&fill, pen + static_cast<float>(fill.offsetX),
                                 top + static_cast<float>(fill.offsetY), false});
            }
            pen += static_cast<float>(fill.advance);
        }
    }
    layout.placed.insert(layout.placed.end(), fills.begin(), fills.end());
    // Three lines take two line skips plus one line height, as nothing follows the last line.
    layout.blockHeight = lines.empty() ? 0.0f
                                       : static_cast<float>(lines.size() - 1) * lineSkip +
                                             static_cast<float>(atlas.lineHeight());
    return layout;
}

}  // namespace engine
