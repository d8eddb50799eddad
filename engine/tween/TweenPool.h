#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/tween/TweenCallbacks.h"
#include "engine/tween/TweenClock.h"
#include "engine/tween/TweenRecord.h"

namespace engine {

// Storage of tweens in fixed blocks, clocks, records and callbacks in arrays of their own, so
// the frame walks small clocks and records in order and never the callbacks it does not run.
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
    TweenRecord& Record(std::uint32_t index) {
        return blocks[index / BlockSize]->records[index % BlockSize];
    }
    TweenCallbacks& Callbacks(std::uint32_t index) {
        return blocks[index / BlockSize]->callbacks[index % BlockSize];
    }
    // What the frame will read of a slot, fetched ahead so the walk does not wait on memory.
    void Prefetch(std::uint32_t index) const {
        const Block& block = *blocks[index / BlockSize];
        const auto* record = reinterpret_cast<const char*>(&block.records[index % BlockSize]);
        __builtin_prefetch(&block.clocks[index % BlockSize]);
        for (std::size_t line = 0; line < sizeof(TweenRecord); line += CacheLine) {
            __builtin_prefetch(record + line);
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
    static constexpr std::size_t CacheLine = 64;
    struct Block {
        std::array<TweenClock, BlockSize> clocks;
        std::array<TweenRecord, BlockSize> records;
        std::array<TweenCallbacks, BlockSize> callbacks;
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
