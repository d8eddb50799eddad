#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class UITextureFormat { Rgba8, Alpha8 };

// Pixels for the interface, rows from the top. Plain memory: the GL side uploads a texture the
// first time it draws one and again whenever its version changes, so textures exist headless.
class UITexture {
public:
    // Null (with a logged reason) when the size is not positive or the pixels do not match it.
    static std::shared_ptr<UITexture> Create(int width, int height, UITextureFormat format,
                                             std::vector<std::uint8_t> pixels);
    // PNG, JPEG and the other formats stb_image reads, as RGBA; null with a logged reason.
    static std::shared_ptr<UITexture> LoadFile(const std::string& path);
    // A PNG or JPEG file's bytes from outside, as RGBA. The size is read from the header before
    // anything is decoded, so an image larger than the limits costs no memory. Null with the
    // reason in error for anything else: another format, a broken file, too many pixels.
    static std::shared_ptr<UITexture> DecodePngOrJpeg(std::string_view bytes, int maxWidth,
                                                      int maxHeight, std::string& error);

    int width() const { return texWidth; }
    int height() const { return texHeight; }
    UITextureFormat format() const { return texFormat; }
    int bytesPerPixel() const { return texFormat == UITextureFormat::Rgba8 ? 4 : 1; }
    const std::vector<std::uint8_t>& pixels() const { return data; }
    // Unique for the process, so the GL side can key its uploads.
    std::uint64_t id() const { return serial; }
    std::uint64_t version() const { return revision; }

    // Copies a block of rows into the texture; a block outside it is refused.
    bool Write(int x, int y, int width, int height, const std::uint8_t* source);
    // Adds empty rows at the bottom, keeping every existing pixel where it was.
    void GrowHeight(int newHeight);

private:
    UITexture(int width, int height, UITextureFormat format, std::vector<std::uint8_t> pixels);

    int texWidth;
    int texHeight;
    UITextureFormat texFormat;
    std::vector<std::uint8_t> data;
    std::uint64_t serial;
    std::uint64_t revision = 1;
};

}  // namespace engine
