#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "game/authoring/DocumentState.h"

// Undo and redo as a line of whole document states: every edit adds the state after it and
// forgets what had been undone. Each state has an id, so a document can tell whether it is
// back at the state it was saved in. The oldest states go beyond the limit.
class EditHistory {
public:
    static constexpr std::size_t DefaultLimit = 400;

    explicit EditHistory(std::size_t limit = DefaultLimit);

    // Starts over from one state, with nothing to undo.
    void Reset(DocumentState state);
    void Record(std::string label, DocumentState after);

    const DocumentState& Present() const { return states[position].state; }
    std::uint64_t PresentId() const { return states[position].id; }
    bool CanUndo() const { return position > 0; }
    bool CanRedo() const { return position + 1 < states.size(); }
    std::size_t UndoCount() const { return position; }
    std::size_t RedoCount() const { return states.size() - position - 1; }
    // The edit an undo or a redo would take back or do again; empty when there is none.
    std::string UndoLabel() const;
    std::string RedoLabel() const;
    // Steps back or forward; false when there is nothing to go to.
    bool Undo();
    bool Redo();

private:
    struct Entry {
        DocumentState state;
        std::uint64_t id;
        // The edit that led to this state.
        std::string label;
    };

    std::size_t limit;
    std::deque<Entry> states;
    std::size_t position = 0;
    std::uint64_t nextId = 1;
};
