#pragma once

#include <string>
#include <string_view>

#include "engine/render/Bitmap.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// Turns a string into white glyphs with their coverage in alpha, using SDL2_ttf. Big enough
// that numbers stay crisp on a phone screen; mipmaps take care of the distance.
class TextRasterizer {
public:
    static constexpr int PixelSize = 96;
    static constexpr int MaxImageSide = 4096;

    // Logs when the font cannot be opened; Rasterize then gives empty images.
    explicit TextRasterizer(const std::string& fontPath);
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    bool ready() const { return font != nullptr; }
    // Height in pixels of one line of text.
    int lineHeight() const;
    // Lines split at '\n' and centred. Empty text, and text too large to fit a texture, give an
    // empty image.
    Bitmap Rasterize(std::string_view utf8) const;

private:
    TTF_Font* font = nullptr;
    bool ttfStarted = false;
};

}  // namespace engine
