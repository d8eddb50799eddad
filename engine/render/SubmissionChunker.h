#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/render/FramePacer.h"

namespace engine {

// A software rasteriser (Mesa's llvmpipe, SwiftShader in a browser without a GPU) keeps every
// triangle of a submission binned, with its setup data, until the submission is drawn: a frame
// of a few hundred thousand triangles holds tens of MiB, and more again while earlier
// submissions wait for the rasteriser threads. Handing the frame over in chunks of bounded size,
// with at most a few chunks waiting, bounds that memory. A tiling GPU would store and reload its
// tiles for every chunk, so it gets the frame whole.
class SubmissionChunker {
public:
    static constexpr std::size_t SoftwareTrianglesPerChunk = 65536;
    static constexpr std::size_t ChunksInFlight = 2;

    // The chunk size for the driver that names itself so (GL_RENDERER); 0 for a whole frame.
    static std::size_t TrianglesPerChunkFor(std::string_view rendererName);

    // Needs a current GLES 3 context for every call, the destructor included. 0: no chunks.
    explicit SubmissionChunker(std::size_t trianglesPerChunk);

    // Counts triangles just submitted; ends the chunk once it holds its share.
    void Submitted(std::size_t triangles);
    // The frame's own end covers what is left.
    void EndFrame() { pending = 0; }

    void SetTrianglesPerChunk(std::size_t triangles);
    std::size_t trianglesPerChunk() const { return budget; }
    std::uint64_t chunksEnded() const { return ended; }
    const FramePacer& chunksInFlight() const { return fences; }

private:
    std::size_t budget;
    std::size_t pending = 0;
    std::uint64_t ended = 0;
    // A chunk is a frame to the pacer: a fence after each, a wait on the oldest beyond the limit.
    FramePacer fences{ChunksInFlight};
};

}  // namespace engine
