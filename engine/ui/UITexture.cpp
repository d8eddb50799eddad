/*
 * Creates textures from raw pixels, image files or encoded bytes, and edits them in place. Every
 * route ends in Create, which checks the size against the pixel count before the private
 * constructor takes the data. Bytes from outside pass through several gates in order: signature, a
 * scan of the chunks or tables, length, header size, and only then the full decode. Each edit
 * raises the revision, which is how a change becomes visible to the drawing side.
 */
#include "engine/ui/UITexture.h"

#include <atomic>
#include <cstring>
#include <limits>
#include <optional>

#include "engine/core/Log.h"

// Private copy of the decoder, so it cannot clash with another layer's.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {
// Atomic, so textures made on different threads still get different ids. Counting starts at 1.
std::atomic<std::uint64_t> nextSerial{1};

// Most significant byte first: 00 00 01 02 gives 258. Each byte is widened before its shift, so a
// high top bit does not overflow a signed int.
std::uint32_t BigEndian32(const unsigned char* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

// Faults of a PNG's chunk list that stb_image handles badly: a first data chunk that is empty
// (it copies from a null buffer) and a chunk longer than the rest of the file (it reserves the
// declared length, up to gigabytes, before it reads). Both make the file unreadable anyway.
std::optional<std::string> PngChunkFault(std::string_view png) {
    // Skips the eight signature bytes. A chunk is a four-byte length, a four-byte type, the data
    // and a four-byte checksum.
    std::size_t at = 8;
    while (at + 8 <= png.size()) {
        const auto* header = reinterpret_cast<const unsigned char*>(png.data() + at);
        const std::uint32_t length = BigEndian32(header);
        const std::string_view type = png.substr(at + 4, 4);
        // The loop condition guarantees at + 8 fits, so the subtraction cannot wrap; adding the
        // length to the position instead could, where size_t has 32 bits.
        if (length > png.size() - at - 8) {
            return "a chunk runs past the end of the file";
        }
        if (type == "IDAT" && length == 0) {
            return "an empty data chunk";
        }
        if (type == "IEND") {
            return std::nullopt;
        }
        // The 12 covers length, type and checksum: a 13-byte header chunk at 8 puts the next chunk
        // at 33.
        at += 12 + length;
    }
    return std::nullopt;
}

// stb_image writes past its code tables when a JPEG's Huffman table declares more than 256
// codes. Every table is read the way the decoder reads it, also those between the scans of a
// progressive file; anything else is left to the decoder to report.
std::optional<std::string> JpegTableFault(std::string_view jpeg) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(jpeg.data());
    const std::size_t size = jpeg.size();
    // Reads past the end give 0, so a table cut short needs no bounds checks below.
    auto at = [&](std::size_t index) { return index < size ? bytes[index] : 0u; };
    std::size_t position = 2;
    while (position + 4 <= size) {
        const unsigned marker = at(position + 1);
        if (at(position) != 0xFF || marker == 0xFF) {
            // One byte only, so that in FF FF C4 the second FF is still paired with C4.
            ++position;  // scan data, or fill before a marker
            continue;
        }
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD9)) {
            position += 2;  // a stuffed byte or a marker without a length
            continue;
        }
        // The length counts its own two bytes but not the marker, hence the 2 taken off below and
        // the 2 added when moving on.
        const std::size_t length = (at(position + 2) << 8) | at(position + 3);
        if (marker == 0xC4) {
            // Signed, because a table that claims more than the segment holds takes it below zero,
            // which ends the loop.
            long left = static_cast<long>(length) - 2;
            std::size_t table = position + 4;
            while (left > 0 && table < size) {
                std::size_t codes = 0;
                for (std::size_t i = 1; i <= 16; ++i) {
                    // Byte 0 of a table is its class and id; bytes 1 to 16 count the codes of each
                    // length, and one byte per code follows. With 12 codes a table takes 17 + 12 =
                    // 29 bytes, so a segment of length 31 holds exactly one.
                    codes += at(table + i);
                }
                if (codes > 256) {
                    return "a Huffman table holds more than 256 codes";
                }
                table += 17 + codes;
                left -= static_cast<long>(17 + codes);
            }
        }
        position += 2 + length;
    }
    return std::nullopt;
}
}  // namespace

UITexture::UITexture(int width, int height, UITextureFormat format,
                     std::vector<std::uint8_t> pixels)
    : texWidth(width),
      texHeight(height),
      texFormat(format),
      data(std::move(pixels)),
      serial(nextSerial++) {}

std::shared_ptr<UITexture> UITexture::Create(int width, int height, UITextureFormat format,
                                             std::vector<std::uint8_t> pixels) {
    std::size_t bpp = format == UITextureFormat::Rgba8 ? 4 : 1;
    // The sign tests come first, since a negative size cast to size_t would become huge. A 2 x 3
    // Rgba8 texture needs exactly 24 bytes.
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * bpp) {
        Log::Error("UI: texture of " + std::to_string(width) + "x" + std::to_string(height) +
                   " with " + std::to_string(pixels.size()) + " bytes of pixels is not valid");
        return nullptr;
    }
    // std::make_shared cannot reach the private constructor.
    return std::shared_ptr<UITexture>(new UITexture(width, height, format, std::move(pixels)));
}

std::shared_ptr<UITexture> UITexture::LoadFile(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    // The last argument makes stb_image deliver four channels whatever the file has; channels
    // receives the file's own count.
    stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (pixels == nullptr) {
        Log::Error("UI: cannot read image '" + path + "': " + stbi_failure_reason());
        return nullptr;
    }
    std::vector<std::uint8_t> copy(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return Create(w, h, UITextureFormat::Rgba8, std::move(copy));
}

std::shared_ptr<UITexture> UITexture::DecodePngOrJpeg(std::string_view bytes, int maxWidth,
                                                      int maxHeight, std::string& error) {
    static constexpr std::string_view PngMagic("\x89PNG\r\n\x1a\n", 8);
    static constexpr std::string_view JpegMagic("\xff\xd8\xff", 3);
    if (bytes.substr(0, PngMagic.size()) != PngMagic &&
        bytes.substr(0, JpegMagic.size()) != JpegMagic) {
        error = "not a PNG or JPEG image";
        return nullptr;
    }
    if (bytes.substr(0, PngMagic.size()) == PngMagic) {
        if (auto fault = PngChunkFault(bytes)) {
            error = "the image cannot be read: " + *fault;
            return nullptr;
        }
    }
    if (bytes.substr(0, JpegMagic.size()) == JpegMagic) {
        if (auto fault = JpegTableFault(bytes)) {
            error = "the image cannot be read: " + *fault;
            return nullptr;
        }
    }
    // stb_image takes the length as an int, so a larger size must be refused before the cast.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        error = "the image is too large";
        return nullptr;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    // Reads only the header, so the limits apply before memory for the pixels is reserved.
    if (stbi_info_from_memory(data, length, &w, &h, &channels) == 0) {
        error = std::string("the image cannot be read: ") + stbi_failure_reason();
        return nullptr;
    }
    if (w <= 0 || h <= 0 || w > maxWidth || h > maxHeight) {
        error = "the image is " + std::to_string(w) + "x" + std::to_string(h) +
                " pixels, more than " + std::to_string(maxWidth) + "x" + std::to_string(maxHeight);
        return nullptr;
    }
    int decodedWidth = 0, decodedHeight = 0;
    stbi_uc* pixels =
        stbi_load_from_memory(data, length, &decodedWidth, &decodedHeight, &channels, 4);
    if (pixels == nullptr) {
        error = std::string("the image cannot be decoded: ") + stbi_failure_reason();
        return nullptr;
    }
    // Sized by what the decoder reported with these pixels, not by the earlier header read.
    std::vector<std::uint8_t> copy(
        pixels, pixels + static_cast<std::size_t>(decodedWidth) * decodedHeight * 4);
    stbi_image_free(pixels);
    return Create(decodedWidth, decodedHeight, UITextureFormat::Rgba8, std::move(copy));
}

// The source is tightly packed, width times bytes per pixel for each row, and must hold all the
// rows. A refused block leaves pixels and revision unchanged.
bool UITexture::Write(int x, int y, int width, int height, const std::uint8_t* source) {
    if (x < 0 || y < 0 || width < 0 || height < 0 || x + width > texWidth ||
        y + height > texHeight) {
        return false;
    }
    std::size_t bpp = bytesPerPixel();
    for (int row = 0; row < height; ++row) {
        // In an Alpha8 texture 4 wide, a block at x 2, y 1 starts at byte (1 * 4 + 2) * 1 = 6.
        std::memcpy(&data[((static_cast<std::size_t>(y) + row) * texWidth + x) * bpp],
                    source + static_cast<std::size_t>(row) * width * bpp, width * bpp);
    }
    ++revision;
    return true;
}

void UITexture::GrowHeight(int newHeight) {
    if (newHeight <= texHeight) {
        return;
    }
    // Rows are stored from the top and the width stays, so old offsets remain right: 4 x 2 Alpha8
    // growing to 3 rows goes from 8 to 12 bytes, the new ones 0. The storage may move, so pointers
    // into pixels() do not survive this.
    data.resize(static_cast<std::size_t>(texWidth) * newHeight * bytesPerPixel(), 0);
    texHeight = newHeight;
    ++revision;
}

}  // namespace engine
