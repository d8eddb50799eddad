#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/ui/FontFace.h"
#include "engine/ui/GlyphAtlas.h"

namespace engine {

// Owns SDL_ttf and every glyph atlas, one per font file and pixel size, made on first use.
class FontCache {
public:
    static constexpr int MinPixelSize = 4;
    static constexpr int MaxPixelSize = 256;

    FontCache();
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // The font at path, checked to open; null with a logged reason when it does not.
    std::shared_ptr<const FontFace> LoadFace(const std::string& path);
    // The atlas of that face at a pixel size clamped to [MinPixelSize, MaxPixelSize]; null when
    // the font cannot be opened (reported once).
    GlyphAtlas* Atlas(const FontFace& face, int pixelSize);
    std::size_t atlasCount() const { return atlases.size(); }

    // Used by texts that name no font of their own.
    const std::shared_ptr<const FontFace>& defaultFace() const { return fallback; }
    void SetDefaultFace(std::shared_ptr<const FontFace> face) { fallback = std::move(face); }

private:
    bool ready = false;
    std::map<std::string, std::shared_ptr<const FontFace>> faces;
    std::map<std::pair<std::string, int>, std::unique_ptr<GlyphAtlas>> atlases;
    std::shared_ptr<const FontFace> fallback;
};

}  // namespace engine
