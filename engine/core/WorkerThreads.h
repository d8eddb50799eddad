#pragma once

#include <cstdint>

namespace engine {

// Whether work may run on a thread of its own. A browser build without thread support has only
// the main thread: there the same work runs on it, timed by the runtime's clock, so it finishes
// in the same frame as on a worker. Tests pick either to prove both give the same frames.
enum class WorkerThreads : std::int32_t {
    Available = 0,
    Unavailable = 1,
};

constexpr WorkerThreads PlatformWorkerThreads() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return WorkerThreads::Unavailable;
#else
    return WorkerThreads::Available;
#endif
}

}  // namespace engine
