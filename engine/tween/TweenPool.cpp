#include "engine/tween/TweenPool.h"

#include <utility>
#include <variant>

namespace engine {

namespace {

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
    const std::uint32_t generation = clock.generation + 1 == 0 ? 1 : clock.generation + 1;
    TweenCallbacks& callbacks = Callbacks(index);
    TweenRecord old = std::move(record);
    TweenCallbacks oldCallbacks = std::move(callbacks);
    record = TweenRecord{};
    callbacks = TweenCallbacks{};
    clock = TweenClock{};
    clock.generation = generation;
    freeSlots.push_back(index);
    Keep(old.track);
}

void TweenPool::Prefetch(std::uint32_t index) const {
    const Block& block = *blocks[index / BlockSize];
    const auto* record = reinterpret_cast<const char*>(&block.records[index % BlockSize]);
    __builtin_prefetch(&block.clocks[index % BlockSize]);
    for (std::size_t line = 0; line < sizeof(TweenRecord); line += 64) {
        __builtin_prefetch(record + line);
    }
}

void TweenPool::Keep(TweenTrack& track) {
    if (auto* sequence = std::get_if<SequenceTrack>(&track)) {
        sequence->items.clear();
        spareItems.push_back(std::move(sequence->items));
    } else if (auto* shake = std::get_if<OffsetTrack<Vector3>>(&track)) {
        spareSwings.push_back(std::move(shake->path).TakeStorage());
    } else if (auto* turn = std::get_if<OffsetTrack<Quaternion>>(&track)) {
        spareSwings.push_back(std::move(turn->path).TakeStorage());
    }
}

std::vector<Vector3> TweenPool::SpareSwings() {
    return TakeSpare(spareSwings);
}

std::vector<SequenceTrack::Item> TweenPool::SpareItems() {
    return TakeSpare(spareItems);
}

}  // namespace engine
