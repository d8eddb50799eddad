#pragma once

#include <cstddef>

namespace engine {

// Memory a tween's frame reaches outside the pool: where its link's liveness lives and the
// object it writes. The frame fetches both a few tweens ahead, so walking many tweens of many
// objects does not wait on each one. Only ever prefetched, never read through.
struct TweenFetchHints {
    const void* liveness = nullptr;
    const void* target = nullptr;
    std::size_t targetBytes = 0;
};

}  // namespace engine
