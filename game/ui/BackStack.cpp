/*
 * Keeps close actions in the order they were pushed and runs the newest one whose owner still
 * lives. Entries of dead owners linger until CloseTop sweeps them out, so the two queries test the
 * owner themselves.
 */
#include "game/ui/BackStack.h"

#include <algorithm>

BackStack::EntryId BackStack::Push(engine::LifeWatch owner, std::function<void()> close) {
    // Ids start at 1 and count up, so a holder can keep 0 to mean it has no entry.
    const EntryId id = nextId++;
    entries.push_back({id, std::move(owner), std::move(close)});
    return id;
}

void BackStack::Remove(EntryId id) {
    std::erase_if(entries, [id](const Entry& entry) { return entry.id == id; });
}

void BackStack::DropDead() {
    std::erase_if(entries, [](const Entry& entry) { return !entry.owner.Alive(); });
}

bool BackStack::CloseTop() {
    // Sweeping first means back() below belongs to a live owner.
    DropDead();
    if (entries.empty()) {
        return false;
    }
    // Off the stack before it runs, so the close action may open or close others.
    Entry top = std::move(entries.back());
    entries.pop_back();
    if (top.close) {
        top.close();
    }
    return true;
}

bool BackStack::IsOpen(EntryId id) const {
    return std::any_of(entries.begin(), entries.end(),
                       [id](const Entry& entry) { return entry.id == id && entry.owner.Alive(); });
}

std::size_t BackStack::OpenCount() const {
    return static_cast<std::size_t>(std::count_if(
        entries.begin(), entries.end(), [](const Entry& entry) { return entry.owner.Alive(); }));
}
