#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tween/TweenId.h"
#include "engine/tween/TweenRecord.h"

namespace engine {

// Storage of tween records in fixed blocks: records never move, so a callback may start new
// tweens while the manager holds a reference to the one that is calling back. Freed slots are
// reused, newest first, with a new generation.
class TweenPool {
public:
    // A fresh record (state Free); the caller brings it to life.
    std::uint32_t Acquire();
    // Resets the record and bumps its generation; the old contents are destroyed last, so
    // destructors that reach back into the tween library see a consistent pool.
    void Release(std::uint32_t index);

    TweenRecord& At(std::uint32_t index) { return (*blocks[index / BlockSize])[index % BlockSize]; }
    const TweenRecord& At(std::uint32_t index) const {
        return (*blocks[index / BlockSize])[index % BlockSize];
    }
    // The record an id names while it is alive or dying; null once released or for a stale id.
    TweenRecord* Find(TweenId id);
    const TweenRecord* Find(TweenId id) const;

private:
    static constexpr std::uint32_t BlockSize = 256;
    std::vector<std::unique_ptr<std::array<TweenRecord, BlockSize>>> blocks;
    std::uint32_t used = 0;
    std::vector<std::uint32_t> freeSlots;
};

}  // namespace engine
