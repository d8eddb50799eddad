/*
 * Settles states in a linear-probing hash table whose size is a power of two, because mask is the
 * size less one and wraps each probe. Store looks a key up through SlotAt and calls Grow before
 * the table passes half full, which keeps a free slot to end every search. Grow and Clear can
 * replace the array, so a reference from Find must not be held across Store or Clear.
 */
#include "game/board/SolverMemo.h"

#include <algorithm>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace {

constexpr std::size_t FirstCapacity = 1 << 12;
constexpr std::size_t HugePage = 2 << 20;
constexpr std::size_t CacheLine = 64;

}  // namespace

SolverMemo::SolverMemo() {
    Clear();
}

std::unique_ptr<SolverMemo::Slot[], SolverMemo::Release> SolverMemo::Allocate(std::size_t count) {
    // Small tables (most levels) stay small; large ones are whole huge pages.
    const bool huge = count * sizeof(Slot) >= HugePage;
    const std::size_t alignment = huge ? HugePage : CacheLine;
    // aligned_alloc needs a size that is a multiple of the alignment: 131072 slots of 24 bytes
    // take 3145728 bytes, rounded up to 4194304.
    const std::size_t bytes = (count * sizeof(Slot) + alignment - 1) / alignment * alignment;
    auto* memory = static_cast<Slot*>(std::aligned_alloc(alignment, bytes));
    if (!memory) {
        throw std::bad_alloc();
    }
#ifdef __linux__
    if (huge) {
        // Only advice: without huge pages the table works the same, slower.
        madvise(memory, bytes, MADV_HUGEPAGE);
    }
#endif
    for (std::size_t i = 0; i < count; ++i) {
        new (&memory[i]) Slot();
    }
    return std::unique_ptr<Slot[], Release>(memory);
}

const SolverMemo::Slot& SolverMemo::SlotAt(const Key& key) const {
    std::size_t at = Spread(key) & mask;
    while (slots[at].Taken() && !slots[at].Holds(key)) {
        at = (at + 1) & mask;
    }
    return slots[at];
}

void SolverMemo::Store(const Key& key, int pass, Entry entry) {
    auto* slot = const_cast<Slot*>(&SlotAt(key));
    if (!slot->Taken()) {
        // Counts the new key in: with 4096 slots, key 2048 still fits and key 2049 doubles the
        // table (4098 > 4096). Growing frees the old array, hence the second lookup.
        if ((used + 1) * 2 > mask + 1) {
            Grow();
            slot = const_cast<Slot*>(&SlotAt(key));
        }
        slot->key = key;
        ++used;
    }
    // Overwriting a settled pass adds no entry. The stored taps must not be negative, or the slot
    // would still read as free.
    Entry& settled = slot->byPass[static_cast<std::size_t>(pass)];
    entries += settled.taps >= 0 ? 0 : 1;
    settled = entry;
}

void SolverMemo::Grow() {
    const std::size_t oldCount = mask + 1;
    std::unique_ptr<Slot[], Release> old = std::move(slots);
    slots = Allocate(oldCount * 2);
    mask = oldCount * 2 - 1;
    for (std::size_t i = 0; i < oldCount; ++i) {
        if (old[i].Taken()) {
            *const_cast<Slot*>(&SlotAt(old[i].key)) = old[i];
        }
    }
}

void SolverMemo::Clear() {
    // A table that has grown is swapped for a small one, which gives its memory back.
    if (slots && mask + 1 == FirstCapacity) {
        std::fill(slots.get(), slots.get() + FirstCapacity, Slot{});
        used = 0;
        entries = 0;
        return;
    }
    slots = Allocate(FirstCapacity);
    mask = FirstCapacity - 1;
    used = 0;
    entries = 0;
}
