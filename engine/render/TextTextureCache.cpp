/*
 * Keeps one single-channel texture per text id. Get rasterises a text when its id is new or its
 * version has changed, and stamps the entry with the current frame; ReleaseUnused later drops
 * entries whose stamp is too old. The GL context must be current for these calls and for the
 * destructor.
 */
#include "engine/render/TextTextureCache.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/TextItem.h"
#include "engine/render/TextRasterizer.h"

namespace engine {

namespace {

// The text is drawn white, so its alpha is all the shader needs: a quarter of RGBA's memory.
// Rows go bottom-up so uv (0, 0) is the bottom left of the text.
std::vector<std::uint8_t> CoverageBottomUp(const Bitmap& image) {
    const auto width = static_cast<std::size_t>(image.width());
    const auto height = static_cast<std::size_t>(image.height());
    std::vector<std::uint8_t> coverage(width * height);
    const std::uint8_t* rgba = image.bytes().data();
    for (std::size_t row = 0; row < height; ++row) {
        // Flips the rows: with a height of 3, target row 0 reads image row 2.
        const std::uint8_t* source = rgba + (height - 1 - row) * width * 4;
        std::uint8_t* target = coverage.data() + row * width;
        for (std::size_t x = 0; x < width; ++x) {
            target[x] = source[x * 4 + 3];
        }
    }
    return coverage;
}

}  // namespace

TextTextureCache::~TextTextureCache() {
    for (auto& [id, entry] : entries) {
        glDeleteTextures(1, &entry.texture.id);
    }
}

const TextTextureCache::Texture* TextTextureCache::Get(const TextItem& text,
                                                       const TextRasterizer& rasterizer,
                                                       std::uint64_t frame) {
    auto found = entries.find(text.id);
    if (found == entries.end()) {
        found = entries.emplace(text.id, Entry{}).first;
        Upload(found->second, text, rasterizer);
    } else if (found->second.version != text.version) {
        Upload(found->second, text, rasterizer);
    }
    Entry& entry = found->second;
    entry.lastFrame = frame;
    // An entry of width 0 stands for a text with no image. It stays in the map, so the text is not
    // tried again until its version changes. The returned pointer lasts until the entry is erased,
    // since adding to an unordered_map does not move its elements.
    return entry.texture.width > 0 ? &entry.texture : nullptr;
}

void TextTextureCache::Upload(Entry& entry, const TextItem& text,
                              const TextRasterizer& rasterizer) {
    // Recorded before rasterising, so that a failure also counts as done for this version.
    entry.version = text.version;
    ++rasterizeCount;
    const Bitmap image = rasterizer.Rasterize(text.text);
    if (image.empty()) {
        glDeleteTextures(1, &entry.texture.id);
        entry.texture = Texture{};
        return;
    }
    if (entry.texture.id == 0) {
        glGenTextures(1, &entry.texture.id);
    }
    glBindTexture(GL_TEXTURE_2D, entry.texture.id);
    // The interface shares the context and may leave its own unpack settings behind.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    // The rows are packed without padding, which is why the alignment is set to 1: at GL's default
    // of 4, a 5-pixel row would be read as 8 bytes.
    const std::vector<std::uint8_t> coverage = CoverageBottomUp(image);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, image.width(), image.height(), 0, GL_RED,
                 GL_UNSIGNED_BYTE, coverage.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    entry.texture.width = image.width();
    entry.texture.height = image.height();
    const int line = rasterizer.lineHeight();
    // With a line height of 100, an image 200 pixels high counts as 2 lines.
    entry.texture.lines =
        line > 0 ? static_cast<float>(image.height()) / static_cast<float>(line) : 1.0f;
}

void TextTextureCache::ReleaseUnused(std::uint64_t frame) {
    std::erase_if(entries, [frame](auto& pair) {
        // An entry last used in frame 10 survives frame 130 and goes in frame 131. The subtraction
        // is unsigned, so a frame number below the stamp would wrap round and release the entry.
        if (frame - pair.second.lastFrame <= FramesKept) {
            return false;
        }
        glDeleteTextures(1, &pair.second.texture.id);
        return true;
    });
}

}  // namespace engine
