#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <unordered_map>

namespace engine {

struct TextItem;
class TextRasterizer;

// Rasterised texts as textures, by text id. A text is drawn into a texture only when its string
// changes; textures of texts no longer drawn are released after a while.
class TextTextureCache {
public:
    static constexpr std::uint64_t FramesKept = 120;

    struct Texture {
        GLuint id = 0;
        int width = 0;
        int height = 0;
        // Height of the texture in lines of text.
        float lines = 1.0f;
    };

    TextTextureCache() = default;
    ~TextTextureCache();
    TextTextureCache(const TextTextureCache&) = delete;
    TextTextureCache& operator=(const TextTextureCache&) = delete;

    // Nothing for an empty text or one that could not be drawn.
    const Texture* Get(const TextItem& text, const TextRasterizer& rasterizer, std::uint64_t frame);
    void ReleaseUnused(std::uint64_t frame);
    std::size_t size() const { return entries.size(); }
    // How many times a text was drawn into a texture.
    std::uint64_t rasterizations() const { return rasterizeCount; }

private:
    struct Entry {
        Texture texture;
        std::uint64_t version = 0;
        std::uint64_t lastFrame = 0;
    };
    void Upload(Entry& entry, const TextItem& text, const TextRasterizer& rasterizer);

    std::unordered_map<std::uint64_t, Entry> entries;
    std::uint64_t rasterizeCount = 0;
};

}  // namespace engine
