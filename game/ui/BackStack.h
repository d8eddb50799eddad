#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/LifeToken.h"

// What the back key closes, newest first. A panel or prompt pushes its close action when it
// opens and removes it when it closes some other way (its own button). Each entry is tied to an
// owner: the entry of a destroyed owner is dropped, never called.
class BackStack {
public:
    using EntryId = std::uint64_t;

    EntryId Push(engine::LifeWatch owner, std::function<void()> close);
    // Nothing for an id that is not open.
    void Remove(EntryId id);
    // Takes the newest entry whose owner lives off the stack and runs its close action; false
    // when nothing is open (the back key then asks whether to quit).
    bool CloseTop();
    bool IsOpen(EntryId id) const;
    std::size_t OpenCount() const;

private:
    struct Entry {
        EntryId id;
        engine::LifeWatch owner;
        std::function<void()> close;
    };
    void DropDead();

    std::vector<Entry> entries;
    EntryId nextId = 1;
};
