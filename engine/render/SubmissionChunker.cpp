/*
 * Counts submitted triangles and ends a chunk with a fence once the budget is reached.
 */
#include "engine/render/SubmissionChunker.h"

#include <array>

namespace engine {

std::size_t SubmissionChunker::TrianglesPerChunkFor(std::string_view rendererName) {
    constexpr std::array<std::string_view, 3> software = {"llvmpipe", "softpipe", "SwiftShader"};
    for (std::string_view name : software) {
        // Matches part of the name, case-sensitively, so text around it does no harm.
        if (rendererName.find(name) != std::string_view::npos) {
            return SoftwareTrianglesPerChunk;
        }
    }
    return 0;
}

SubmissionChunker::SubmissionChunker(std::size_t trianglesPerChunk) : budget(trianglesPerChunk) {}

void SubmissionChunker::SetTrianglesPerChunk(std::size_t triangles) {
    budget = triangles;
    pending = 0;
}

void SubmissionChunker::Submitted(std::size_t triangles) {
    if (budget == 0) {
        return;
    }
    pending += triangles;
    if (pending >= budget) {
        fences.EndFrame();
        // The excess is not carried over: 40000 then 30000 against 65536 ends one chunk and
        // restarts at 0.
        pending = 0;
        ++ended;
    }
}

}  // namespace engine
