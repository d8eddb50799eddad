/*
 * Hands out font faces by path and glyph atlases by path and pixel size, keeping both for later
 * calls. SDL_ttf is started in the constructor, and if that fails, requests for new faces and for
 * atlases return null.
 */
#include "engine/ui/FontCache.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

FontCache::FontCache() {
    ready = TTF_Init() == 0;
    if (!ready) {
        Log::Error(std::string("UI: SDL_ttf did not start: ") + TTF_GetError());
    }
}

FontCache::~FontCache() {
    // The atlases close their fonts on destruction, which has to happen before TTF_Quit.
    atlases.clear();
    if (ready) {
        TTF_Quit();
    }
}

std::shared_ptr<const FontFace> FontCache::LoadFace(const std::string& path) {
    if (auto it = faces.find(path); it != faces.end()) {
        return it->second;
    }
    if (!ready) {
        Log::Error("UI: cannot load font '" + path + "' without SDL_ttf");
        return nullptr;
    }
    // A pipe or a device in place of the font would hold the game forever.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        Log::Error("UI: cannot load font '" + path + "': not a regular file");
        return nullptr;
    }
    TTF_Font* probe = TTF_OpenFont(path.c_str(), 16);
    if (probe == nullptr) {
        Log::Error("UI: cannot load font '" + path + "': " + TTF_GetError());
        return nullptr;
    }
    TTF_CloseFont(probe);
    auto face = std::make_shared<const FontFace>(path);
    // Failed loads return earlier without an entry, so a later call tries the file again.
    faces.emplace(path, face);
    return face;
}

GlyphAtlas* FontCache::Atlas(const FontFace& face, int pixelSize) {
    if (!ready) {
        return nullptr;
    }
    // Clamping before the key is built lets sizes 300 and 256 share one atlas.
    pixelSize = std::clamp(pixelSize, MinPixelSize, MaxPixelSize);
    auto key = std::make_pair(face.path(), pixelSize);
    auto it = atlases.find(key);
    if (it == atlases.end()) {
        // A null from a failed open is stored too, so the error is not logged on every request.
        it = atlases.emplace(key, GlyphAtlas::Open(face, pixelSize)).first;
    }
    return it->second.get();
}

}  // namespace engine
