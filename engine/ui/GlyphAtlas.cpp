/*
 * Rasterises glyphs on first request, trims them to their ink and packs them into one alpha
 * texture of fixed width that grows downwards. GetGlyph looks in the cache, then picks a drawable
 * character and has Rasterise render, trim and place it through Pack. Metrics come from the plain
 * font even for outlined glyphs, whose pixels come from a separate font handle per outline width.
 */
#include "engine/ui/GlyphAtlas.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int Padding = 1;
constexpr int InitialHeight = 256;

// The outline fills the upper 32 bits and the character the lower, so the two cannot collide: 'A'
// (65) with outline 2 gives 2 * 2^32 + 65.
std::uint64_t Key(char32_t codepoint, int outlinePixels) {
    return (static_cast<std::uint64_t>(outlinePixels) << 32) | codepoint;
}

}  // namespace

std::unique_ptr<GlyphAtlas> GlyphAtlas::Open(const FontFace& face, int pixelSize) {
    TTF_Font* font = TTF_OpenFont(face.path().c_str(), pixelSize);
    if (font == nullptr) {
        Log::Error("UI: cannot open font '" + face.path() + "' at " + std::to_string(pixelSize) +
                   " px: " + TTF_GetError());
        return nullptr;
    }
    // The constructor is called directly here and the new atlas takes over the font handle, which
    // its destructor closes.
    return std::unique_ptr<GlyphAtlas>(new GlyphAtlas(face, pixelSize, font));
}

GlyphAtlas::GlyphAtlas(const FontFace& face, int pixelSize, TTF_Font* font)
    : face(face),
      size(pixelSize),
      font(font),
      pixels(UITexture::Create(Width, InitialHeight, UITextureFormat::Alpha8,
                               std::vector<std::uint8_t>(Width * InitialHeight, 0))) {}

GlyphAtlas::~GlyphAtlas() {
    for (auto& [outline, outlined] : outlineFonts) {
        TTF_CloseFont(outlined);
    }
    TTF_CloseFont(font);
}

int GlyphAtlas::ascent() const {
    return TTF_FontAscent(font);
}
int GlyphAtlas::lineSkip() const {
    return TTF_FontLineSkip(font);
}
int GlyphAtlas::lineHeight() const {
    return TTF_FontHeight(font);
}

// Both characters go through Drawable first, so the kerning fits the glyphs that are really shown.
int GlyphAtlas::Kerning(char32_t left, char32_t right) const {
    return TTF_GetFontKerningSizeGlyphs32(font, Drawable(left), Drawable(right));
}

// Falls back to the Unicode replacement character, then to a question mark, when the font lacks
// the character.
char32_t GlyphAtlas::Drawable(char32_t codepoint) const {
    if (TTF_GlyphIsProvided32(font, codepoint)) {
        return codepoint;
    }
    return TTF_GlyphIsProvided32(font, 0xFFFD) ? 0xFFFD : U'?';
}

// The outline is a setting of the whole font handle, so each width gets its own handle and the
// plain font stays unchanged for metrics and fill.
TTF_Font* GlyphAtlas::OutlineFont(int outlinePixels) {
    auto it = outlineFonts.find(outlinePixels);
    if (it != outlineFonts.end()) {
        return it->second;
    }
    TTF_Font* outlined = TTF_OpenFont(face.path().c_str(), size);
    if (outlined == nullptr) {
        return nullptr;
    }
    TTF_SetFontOutline(outlined, outlinePixels);
    outlineFonts.emplace(outlinePixels, outlined);
    return outlined;
}

const Glyph& GlyphAtlas::GetGlyph(char32_t codepoint, int outlinePixels) {
    outlinePixels = std::max(outlinePixels, 0);
    // Keyed by the requested character, not its substitute, so two missing characters each store
    // their own copy. A glyph that could not be drawn is stored as well, with zero size, and is
    // not tried again.
    std::uint64_t key = Key(codepoint, outlinePixels);
    if (auto it = glyphs.find(key); it != glyphs.end()) {
        return it->second;
    }
    Glyph glyph;
    Rasterise(Drawable(codepoint), outlinePixels, glyph);
    return glyphs.emplace(key, glyph).first->second;
}

void GlyphAtlas::Rasterise(char32_t codepoint, int outlinePixels, Glyph& out) {
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    TTF_GlyphMetrics32(font, codepoint, &minX, &maxX, &minY, &maxY, &advance);
    out.advance = advance;
    TTF_Font* source = outlinePixels > 0 ? OutlineFont(outlinePixels) : font;
    SDL_Surface* rendered =
        source ? TTF_RenderGlyph32_Blended(source, codepoint, SDL_Color{255, 255, 255, 255})
               : nullptr;
    if (rendered == nullptr) {
        return;  // nothing to draw; the pen still advances
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (argb == nullptr) {
        return;
    }
    // Keep only the inked box, so the atlas holds no empty margins.
    auto alphaAt = [&](int x, int y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                          y * argb->pitch);
        // In ARGB8888 the alpha is the top byte of the 32-bit pixel.
        return static_cast<std::uint8_t>(row[x] >> 24);
    };
    // The bounds start inverted, so a surface without ink leaves x1 at -1 and fails the test after
    // the loop.
    int x0 = argb->w, y0 = argb->h, x1 = -1, y1 = -1;
    for (int y = 0; y < argb->h; ++y) {
        for (int x = 0; x < argb->w; ++x) {
            if (alphaAt(x, y) != 0) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
    }
    if (x1 >= x0) {
        int w = x1 - x0 + 1, h = y1 - y0 + 1;
        int ax = 0, ay = 0;
        // If no room is found, the glyph keeps its advance but has zero size, so text spacing
        // survives.
        if (Pack(w, h, ax, ay)) {
            std::vector<std::uint8_t> block(static_cast<std::size_t>(w) * h);
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    block[static_cast<std::size_t>(y) * w + x] = alphaAt(x0 + x, y0 + y);
                }
            }
            pixels->Write(ax, ay, w, h, block.data());
            out.atlasX = ax;
            out.atlasY = ay;
            out.width = w;
            out.height = h;
            // The rendered box starts at the glyph's left bearing when that is negative, and an
            // outline widens it by the outline on every side.
            out.offsetX = std::min(0, minX) - outlinePixels + x0;
            // The outline's extra rows on top are taken off again: with an outline of 3 and first
            // ink in row 10, the offset is 7, which keeps outlined and plain glyphs aligned.
            out.offsetY = -outlinePixels + y0;
        }
    }
    SDL_FreeSurface(argb);
}

// Fills shelves from left to right, each as tall as its tallest glyph plus padding. A glyph too
// wide for the shelf's remainder opens a new one below, and the space left behind is not reused.
bool GlyphAtlas::Pack(int width, int height, int& x, int& y) {
    if (width + Padding > Width) {
        return false;
    }
    if (shelfX + width + Padding > Width) {
        shelfX = 0;
        shelfY += shelfHeight;
        shelfHeight = 0;
    }
    int needed = shelfY + height + Padding;
    if (needed > pixels->height()) {
        int grown = pixels->height();
        // Height doubles until the glyph fits or the limit is reached: from 256, a need of 600
        // passes 512 and stops at 1024.
        while (grown < needed && grown < MaxHeight) {
            grown *= 2;
        }
        if (needed > grown) {
            // Warns once per atlas, as every further glyph that does not fit would end up here.
            if (!reportedFull) {
                Log::Warning("UI: glyph atlas of '" + face.path() + "' at " + std::to_string(size) +
                             " px is full");
                reportedFull = true;
            }
            return false;
        }
        pixels->GrowHeight(grown);
    }
    x = shelfX;
    y = shelfY;
    shelfX += width + Padding;
    shelfHeight = std::max(shelfHeight, height + Padding);
    return true;
}

}  // namespace engine
