/*
 * Draws strings with SDL2_ttf and returns them as tightly packed RGBA bitmaps. The constructor
 * starts the library and opens the font; if either fails, the font stays null and the other
 * methods return 0 or an empty image.
 */
#include "engine/render/TextRasterizer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstring>

#include "engine/core/Log.h"

namespace engine {

TextRasterizer::TextRasterizer(const std::string& fontPath) {
    if (TTF_Init() != 0) {
        Log::Error(std::string("Could not start the font library: ") + TTF_GetError());
        return;
    }
    // Kept apart from the font so that the destructor still balances TTF_Init when opening the
    // font fails.
    ttfStarted = true;
    font = TTF_OpenFont(fontPath.c_str(), PixelSize);
    if (font == nullptr) {
        Log::Error("Could not open the font " + fontPath + ": " + TTF_GetError());
        return;
    }
    TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
}

TextRasterizer::~TextRasterizer() {
    if (font != nullptr) {
        TTF_CloseFont(font);
    }
    if (ttfStarted) {
        TTF_Quit();
    }
}

int TextRasterizer::lineHeight() const {
    return font != nullptr ? TTF_FontLineSkip(font) : 0;
}

Bitmap TextRasterizer::Rasterize(std::string_view utf8) const {
    if (font == nullptr || utf8.empty()) {
        return {};
    }
    // The view need not end in a null character, which the C call requires, hence the copy.
    const std::string text(utf8);
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    if (rendered == nullptr) {
        Log::Error("Could not draw the text \"" + text + "\": " + TTF_GetError());
        return {};
    }
    // RGBA32 means the bytes R, G, B, A in memory on either endianness, so alpha is byte 3 of each
    // pixel.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (rgba == nullptr) {
        Log::Error(std::string("Could not convert a text image: ") + SDL_GetError());
        return {};
    }
    Bitmap image;
    if (rgba->w > MaxImageSide || rgba->h > MaxImageSide) {
        Log::Error("The text \"" + text.substr(0, 32) + "\" is too long to draw");
    } else {
        image = Bitmap(rgba->w, rgba->h);
        const auto rowBytes = static_cast<std::size_t>(rgba->w) * 4;
        const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
        for (int y = 0; y < rgba->h; ++y) {
            // Copied row by row because the surface's pitch may be larger than width * 4.
            std::memcpy(image.bytes().data() + y * rowBytes, source + y * rgba->pitch, rowBytes);
        }
    }
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace engine
