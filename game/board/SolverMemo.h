#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

// What the solver settled per state, keyed by the state's key: for each of its two passes the
// fewest taps still needed to win and the tap that starts them. Open addressing in one flat
// array of 24-byte slots, doubled when half full, so that a lookup is mostly one cache line;
// on Linux a large array asks for huge pages, as millions of states spread over hundreds of
// megabytes and every lookup would otherwise also miss the address cache.
class SolverMemo {
public:
    using Key = std::array<std::uint64_t, 2>;
    static constexpr int Passes = 2;
    struct Entry {
        // Unsettled when the pass has no entry; no count of taps is negative.
        std::int16_t taps = Unsettled;
        // Row × 16 + column of the first tap, or NoCell.
        std::int16_t bestCell = NoCell;
    };
    static constexpr std::int16_t Unsettled = -1;
    static constexpr std::int16_t NoCell = -1;

    SolverMemo();

    // Each pass's entry for the key, Unsettled where it has none.
    const std::array<Entry, Passes>& Find(const Key& key) const { return SlotAt(key).byPass; }
    // Starts loading the key's slot, so that a Find soon after does not wait on memory.
    void Prefetch(const Key& key) const { __builtin_prefetch(&slots[Spread(key) & mask]); }
    void Store(const Key& key, int pass, Entry entry);
    // Entries of every pass together.
    std::size_t Size() const { return entries; }
    void Clear();

private:
    struct Slot {
        Key key{};
        std::array<Entry, Passes> byPass{};

        bool Taken() const { return byPass[0].taps >= 0 || byPass[1].taps >= 0; }
        bool Holds(const Key& other) const { return key[0] == other[0] && key[1] == other[1]; }
    };
    struct Release {
        void operator()(Slot* slots) const { std::free(slots); }
    };

    static std::size_t Spread(const Key& key) {
        std::uint64_t value = key[0] ^ (key[1] * 0x9E3779B97F4A7C15ull);
        value ^= value >> 32;
        value *= 0xD6E8FEB86659FD93ull;
        value ^= value >> 32;
        return static_cast<std::size_t>(value);
    }
    static std::unique_ptr<Slot[], Release> Allocate(std::size_t count);
    const Slot& SlotAt(const Key& key) const;
    void Grow();

    std::unique_ptr<Slot[], Release> slots;
    std::size_t mask = 0;
    std::size_t used = 0;
    std::size_t entries = 0;
};
