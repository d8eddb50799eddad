/*
 * Hands out slot indices and takes them back, keeping the heap memory of released tracks for
 * reuse. Acquire prefers a freed index and adds a block only when the existing ones are full.
 * Release empties the slot and passes its old track to Keep, which fills the stores SpareSwings
 * and SpareItems draw from.
 */
#include "engine/tween/TweenPool.h"

#include <algorithm>
#include <bit>
#include <utility>
#include <variant>

namespace engine {

namespace {

// The bucket of a capacity: the largest b with 2^b <= capacity, within the buckets there are.
std::size_t Bucket(std::size_t capacity, std::size_t buckets) {
    // The capacity must not be 0, or the subtraction would wrap and pick the last bucket. A
    // capacity of 12 has bit width 4 and lands in bucket 3.
    return std::min<std::size_t>(std::bit_width(capacity) - 1, buckets - 1);
}

template <typename T>
T TakeSpare(std::vector<T>& spares) {
    if (spares.empty()) {
        return {};
    }
    T spare = std::move(spares.back());
    spares.pop_back();
    return spare;
}

}  // namespace

std::uint32_t TweenPool::Acquire() {
    if (!freeSlots.empty()) {
        std::uint32_t index = freeSlots.back();
        freeSlots.pop_back();
        return index;
    }
    if (used == blocks.size() * BlockSize) {
        blocks.push_back(std::make_unique<Block>());
    }
    return used++;
}

void TweenPool::Release(std::uint32_t index) {
    TweenClock& clock = Clock(index);
    TweenRecord& record = Record(index);
    // Skips 0 on wrap-around, since Holds takes it for no tween; worked out before the clock is
    // reset and written back after.
    const std::uint32_t generation = clock.generation + 1 == 0 ? 1 : clock.generation + 1;
    TweenCallbacks& callbacks = Callbacks(index);
    TweenRecord old = std::move(record);
    TweenCallbacks oldCallbacks = std::move(callbacks);
    LifeWatch oldLink = std::move(Link(index));
    record = TweenRecord{};
    callbacks = TweenCallbacks{};
    Link(index) = LifeWatch{};
    clock = TweenClock{};
    Hints(index) = TweenFetchHints{};
    clock.generation = generation;
    freeSlots.push_back(index);
    Keep(old.track);
}

void TweenPool::Keep(TweenTrack& track) {
    if (auto* sequence = std::get_if<SequenceTrack>(&track)) {
        sequence->items.clear();
        spareItems.push_back(std::move(sequence->items));
        return;
    }
    std::vector<Vector3> swings;
    if (auto* shake = std::get_if<OffsetTrack<Vector3>>(&track)) {
        swings = std::move(shake->path).TakeStorage();
    } else if (auto* turn = std::get_if<OffsetTrack<Quaternion>>(&track)) {
        swings = std::move(turn->path).TakeStorage();
    }
    // Other tracks leave the vector without capacity, so nothing is stored for them.
    if (swings.capacity() > 0) {
        spareSwings[Bucket(swings.capacity(), SwingBuckets)].push_back(std::move(swings));
    }
}

// A request for 12 rounds up to 16 and starts at bucket 4, passing over a stored capacity of 12 in
// bucket 3.
std::vector<Vector3> TweenPool::SpareSwings(std::size_t count) {
    // Any vector in the bucket of bit_ceil(count) or above has room enough.
    for (std::size_t b = Bucket(std::bit_ceil(std::max<std::size_t>(count, 1)), SwingBuckets);
         b < SwingBuckets; ++b) {
        if (!spareSwings[b].empty()) {
            return TakeSpare(spareSwings[b]);
        }
    }
    return {};
}

std::vector<SequenceTrack::Item> TweenPool::SpareItems() {
    return TakeSpare(spareItems);
}

}  // namespace engine
