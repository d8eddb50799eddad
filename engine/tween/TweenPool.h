#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/LifeToken.h"
#include "engine/math/Vector.h"
#include "engine/tween/TweenCallbacks.h"
#include "engine/tween/TweenClock.h"
#include "engine/tween/TweenFetchHints.h"
#include "engine/tween/TweenRecord.h"

namespace engine {

// Storage of tweens in fixed blocks, clocks, links, records, callbacks and fetch hints in arrays
// of their own, so the frame walks a line of clock, a line of record and a dense run of links in
// order and never the callbacks it does not run.
// Nothing moves, so a callback may start new tweens while the manager holds a reference to the one
// that is calling back. Freed slots are reused, newest first, with a new generation; the memory of
// released shakes and sequences is kept for the next ones, so once warm no start allocates.
class TweenPool {
public:
    // A fresh slot (state Free); the caller brings it to life.
    std::uint32_t Acquire();
    // Resets the slot and bumps its generation; the old contents are destroyed last, so
    // destructors that reach back into the tween library see a consistent pool.
    void Release(std::uint32_t index);

    TweenClock& Clock(std::uint32_t index) {
        return blocks[index / BlockSize]->clocks[index % BlockSize];
    }
    const TweenClock& Clock(std::uint32_t index) const {
        return blocks[index / BlockSize]->clocks[index % BlockSize];
    }
    LifeWatch& Link(std::uint32_t index) {
        return blocks[index / BlockSize]->links[index % BlockSize];
    }
    TweenRecord& Record(std::uint32_t index) {
        return blocks[index / BlockSize]->records[index % BlockSize];
    }
    TweenCallbacks& Callbacks(std::uint32_t index) {
        return blocks[index / BlockSize]->callbacks[index % BlockSize];
    }
    TweenFetchHints& Hints(std::uint32_t index) {
        return blocks[index / BlockSize]->hints[index % BlockSize];
    }
    // What the frame will read of a slot, fetched ahead so the walk does not wait on memory:
    // the clock, the link, the start of the track (setter and values), the link's liveness and
    // the target object. Inlined always: out of line, the compiler finds it free of effects and
    // drops the call.
    [[gnu::always_inline]] void Prefetch(std::uint32_t index) const {
        const Block& block = *blocks[index / BlockSize];
        const std::uint32_t slot = index % BlockSize;
        const TweenFetchHints& hints = block.hints[slot];
        __builtin_prefetch(&block.clocks[slot]);
        __builtin_prefetch(&block.links[slot]);
        __builtin_prefetch(&block.records[slot].track);
        __builtin_prefetch(hints.liveness);
        if (hints.target) {
            const auto* target = static_cast<const char*>(hints.target);
            __builtin_prefetch(target);
            __builtin_prefetch(target + hints.targetBytes - 1);
        }
    }
    // The slot is taken by this generation, alive or dying; false once released.
    bool Holds(std::uint32_t index, std::uint32_t generation) const {
        return generation != 0 && index < used && Clock(index).generation == generation &&
               Clock(index).state != TweenState::Free;
    }

    // Emptied vectors with the memory of released shake swings (room for at least `count`)
    // and sequence timelines.
    std::vector<Vector3> SpareSwings(std::size_t count);
    std::vector<SequenceTrack::Item> SpareItems();

private:
    static constexpr std::uint32_t BlockSize = 256;
    struct Block {
        std::array<TweenClock, BlockSize> clocks;
        std::array<LifeWatch, BlockSize> links;
        std::array<TweenRecord, BlockSize> records;
        std::array<TweenCallbacks, BlockSize> callbacks;
        std::array<TweenFetchHints, BlockSize> hints;
    };

    void Keep(TweenTrack& track);

    std::vector<std::unique_ptr<Block>> blocks;
    std::uint32_t used = 0;
    std::vector<std::uint32_t> freeSlots;
    // By capacity: bucket b holds vectors with room for at least 2^b swings.
    static constexpr std::size_t SwingBuckets = 16;
    std::array<std::vector<std::vector<Vector3>>, SwingBuckets> spareSwings;
    std::vector<std::vector<SequenceTrack::Item>> spareItems;
};

}  // namespace engine
