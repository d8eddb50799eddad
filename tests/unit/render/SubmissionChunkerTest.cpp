/*
 * Checks that the driver's name alone decides whether draws are split into chunks.
 */
#include "engine/render/SubmissionChunker.h"

#include <gtest/gtest.h>

#include <string_view>
#include <utility>

namespace engine {
namespace {

TEST(SubmissionChunkerTest, ChunksOnlyForSoftwareRasterisers) {
    constexpr std::size_t software = SubmissionChunker::SoftwareTrianglesPerChunk;
    // Expected chunk size per name, where 0 means no splitting. The radeonsi entry mentions LLVM
    // just as llvmpipe does but is real hardware, so matching on "LLVM" would be wrong.
    const std::pair<std::string_view, std::size_t> drivers[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", software},
        {"softpipe", software},
        {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader "
         "driver)",
         software},
        {"Mali-G52", 0},
        {"Adreno (TM) 610", 0},
        {"AMD Radeon Graphics (radeonsi, renoir, LLVM 15.0.6, DRM 3.49)", 0},
        {"", 0},
    };
    for (const auto& [name, triangles] : drivers) {
        EXPECT_EQ(SubmissionChunker::TrianglesPerChunkFor(name), triangles) << name;
    }
}

}  // namespace
}  // namespace engine
