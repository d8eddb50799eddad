#pragma once

#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>

#include "engine/ui/FontFace.h"
#include "engine/ui/Glyph.h"
#include "engine/ui/UITexture.h"

namespace engine {

// One font at one pixel size, with every character it has drawn so far packed into a single
// alpha texture. A character is rasterised the first time it is asked for and reused after, so
// drawing the same text frame after frame never makes a new surface.
class GlyphAtlas {
public:
    static constexpr int Width = 512;
    static constexpr int MaxHeight = 4096;

    // Null (with a logged reason) when the font cannot be opened at that size.
    static std::unique_ptr<GlyphAtlas> Open(const FontFace& face, int pixelSize);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // The glyph, outlined by outlinePixels when positive. Characters the font lacks are drawn as
    // U+FFFD, or '?' when it lacks that too; once the atlas is full new glyphs keep only their
    // advance (and a warning is logged once).
    const Glyph& GetGlyph(char32_t codepoint, int outlinePixels = 0);
    int Kerning(char32_t left, char32_t right) const;

    int pixelSize() const { return size; }
    int ascent() const;
    int lineSkip() const;
    int lineHeight() const;
    const std::shared_ptr<UITexture>& texture() const { return pixels; }
    // How many glyph images have been rasterised into the atlas since it opened.
    std::size_t rasterisedCount() const { return glyphs.size(); }

private:
    GlyphAtlas(const FontFace& face, int pixelSize, TTF_Font* font);
    TTF_Font* OutlineFont(int outlinePixels);
    char32_t Drawable(char32_t codepoint) const;
    void Rasterise(char32_t codepoint, int outlinePixels, Glyph& out);
    bool Pack(int width, int height, int& x, int& y);

    FontFace face;
    int size;
    TTF_Font* font;
    std::map<int, TTF_Font*> outlineFonts;
    std::unordered_map<std::uint64_t, Glyph> glyphs;
    std::shared_ptr<UITexture> pixels;
    int shelfX = 0;
    int shelfY = 0;
    int shelfHeight = 0;
    bool reportedFull = false;
};

}  // namespace engine
