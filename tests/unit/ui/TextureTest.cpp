/*
 * Checks the pixel container that interface elements draw from, along the routes by which it is
 * made: raw bytes, an image file on disk, and encoded image bytes in memory. A route that refuses
 * its input returns null, and each test pairs that with the reason, taken from the captured log or
 * from an error string. Block writes and height growth are then checked byte by byte on a small
 * one-channel texture.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Bitmap.h"
#include "engine/ui/UITexture.h"

using namespace engine;

namespace {

TEST(UITexture, CreateRefusesPixelsThatDoNotFit) {
    // The byte count must equal width times height times the pixel size, so 2x2 takes 16 bytes as
    // Rgba8 and 4 as Alpha8. The 0x2 and -1x-1 rows do satisfy that product (0 and 1), so they
    // pass only if the sides are checked for being positive as well.
    struct Case {
        int w, h;
        UITextureFormat format;
        std::size_t bytes;
        bool ok;
    } cases[] = {
        {2, 2, UITextureFormat::Rgba8, 16, true},    {2, 2, UITextureFormat::Alpha8, 4, true},
        {2, 2, UITextureFormat::Rgba8, 4, false},    {0, 2, UITextureFormat::Alpha8, 0, false},
        {-1, -1, UITextureFormat::Alpha8, 1, false}, {3, 1, UITextureFormat::Alpha8, 4, false},
    };
    LogCapture log;
    for (const Case& c : cases) {
        auto texture = UITexture::Create(c.w, c.h, c.format, std::vector<std::uint8_t>(c.bytes));
        EXPECT_EQ(texture != nullptr, c.ok) << c.w << "x" << c.h << " with " << c.bytes;
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is not valid"));
}

TEST(UITexture, WritesStayInsideAndGrowingKeepsPixels) {
    auto texture = UITexture::Create(4, 2, UITextureFormat::Alpha8, std::vector<std::uint8_t>(8));
    const std::uint8_t block[4] = {1, 2, 3, 4};
    std::uint64_t version = texture->version();
    // In a texture 4 wide, this block lands on offsets 2, 3, 6 and 7. The next write would need
    // column 4, and it is refused whole rather than clipped: offsets 3 and 7 still hold 2 and 4
    // below.
    EXPECT_TRUE(texture->Write(2, 0, 2, 2, block));
    EXPECT_GT(texture->version(), version);
    EXPECT_FALSE(texture->Write(3, 0, 2, 2, block));
    EXPECT_FALSE(texture->Write(0, -1, 1, 1, block));
    texture->GrowHeight(4);
    EXPECT_EQ(texture->height(), 4);
    EXPECT_EQ(texture->pixels(),
              (std::vector<std::uint8_t>{0, 0, 1, 2, 0, 0, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_NE(texture->id(), UITexture::Create(1, 1, UITextureFormat::Alpha8, {0})->id());
}

TEST(UITexture, LoadsImageFilesAndReportsBadOnes) {
    std::string path = ::testing::TempDir() + "ui_texture_test.png";
    Bitmap picture(2, 1);
    // One opaque red pixel and one half-transparent blue one. The bytes must come back unchanged,
    // so colour may not be multiplied by alpha on the way.
    picture.bytes() = {255, 0, 0, 255, 0, 0, 255, 128};
    ASSERT_TRUE(picture.WritePng(path));
    auto texture = UITexture::LoadFile(path);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 2);
    EXPECT_EQ(texture->height(), 1);
    EXPECT_EQ(texture->pixels(), picture.bytes());
    std::remove(path.c_str());

    // The path deleted above now serves as the missing file, and CMakeLists.txt as a readable file
    // that is not an image.
    LogCapture log;
    EXPECT_EQ(UITexture::LoadFile(path), nullptr);
    EXPECT_EQ(UITexture::LoadFile(COASTER_SOURCE_DIR "/CMakeLists.txt"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot read image"));
}

std::string FuzzSeed(const std::string& name) {
    const std::string path = COASTER_SOURCE_DIR "/tests/fuzz/corpus/WebImageFuzz/" + name;
    std::string bytes;
    if (std::FILE* in = std::fopen(path.c_str(), "rb")) {
        // The byte stays an int until after the EOF test, so 0xFF inside a file does not end the
        // reading. A file that cannot be opened gives an empty string.
        for (int byte = std::fgetc(in); byte != EOF; byte = std::fgetc(in)) {
            bytes.push_back(static_cast<char>(byte));
        }
        std::fclose(in);
    }
    return bytes;
}

// Files from the icon decoder's fuzzing that made the image library copy from a null buffer,
// reserve gigabytes or write past its tables: each is refused before the library sees it.
TEST(UITexture, DecodeRefusesFilesTheImageLibraryMishandles) {
    struct Case {
        const char* file;
        const char* reason;
    };
    for (const Case& c : {Case{"empty-data-chunk.png", "an empty data chunk"},
                          Case{"short-data-chunk.png", "an empty data chunk"},
                          Case{"chunk-past-end.png", "a chunk runs past the end of the file"},
                          Case{"huffman-table-too-long.jpg", "more than 256 codes"}}) {
        const std::string bytes = FuzzSeed(c.file);
        ASSERT_FALSE(bytes.empty()) << c.file;
        std::string error;
        EXPECT_EQ(UITexture::DecodePngOrJpeg(bytes, 1024, 1024, error), nullptr) << c.file;
        // Matching the reason shows that the file was refused for its own defect and not for some
        // other one.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.file << ": " << error;
    }
    const std::string sound = FuzzSeed("small.png");
    std::string error;
    // The size limits are inclusive: a picture 4 wide passes a limit of 4 and fails a limit of 3.
    const auto texture = UITexture::DecodePngOrJpeg(sound, 4, 3, error);
    ASSERT_NE(texture, nullptr) << error;
    EXPECT_EQ(texture->width(), 4);
    EXPECT_EQ(UITexture::DecodePngOrJpeg(sound, 3, 3, error), nullptr) << "wider than allowed";
}

}  // namespace
