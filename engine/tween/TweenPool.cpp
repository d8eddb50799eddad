#include "engine/tween/TweenPool.h"

#include <utility>

namespace engine {

std::uint32_t TweenPool::Acquire() {
    if (!freeSlots.empty()) {
        std::uint32_t index = freeSlots.back();
        freeSlots.pop_back();
        return index;
    }
    if (used == blocks.size() * BlockSize) {
        blocks.push_back(std::make_unique<std::array<TweenRecord, BlockSize>>());
    }
    return used++;
}

void TweenPool::Release(std::uint32_t index) {
    TweenRecord& record = At(index);
    TweenRecord old = std::move(record);
    record = TweenRecord{};
    record.generation = old.generation + 1 == 0 ? 1 : old.generation + 1;
    freeSlots.push_back(index);
}

const TweenRecord* TweenPool::Find(TweenId id) const {
    if (id.generation == 0 || id.index >= used) {
        return nullptr;
    }
    const TweenRecord& record = At(id.index);
    if (record.generation != id.generation || record.state == TweenState::Free) {
        return nullptr;
    }
    return &record;
}

TweenRecord* TweenPool::Find(TweenId id) {
    return const_cast<TweenRecord*>(std::as_const(*this).Find(id));
}

}  // namespace engine
