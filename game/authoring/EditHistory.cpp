/*
 * Keeps whole states in a deque and marks the present one with position, so Undo and Redo only
 * move that index. The constructor and Reset put one state in, and the deque is never emptied
 * after that.
 */
#include "game/authoring/EditHistory.h"

#include <utility>

EditHistory::EditHistory(std::size_t limit) : limit(limit < 1 ? 1 : limit) {
    Reset({});
}

void EditHistory::Reset(DocumentState state) {
    states.clear();
    states.push_back({std::move(state), nextId++, {}});
    position = 0;
}

// Recording at position 1 of four states erases states 2 and 3, then adds the new one as 2.
void EditHistory::Record(std::string label, DocumentState after) {
    states.erase(states.begin() + static_cast<std::ptrdiff_t>(position) + 1, states.end());
    states.push_back({std::move(after), nextId++, std::move(label)});
    position = states.size() - 1;
    // The limit counts undo steps, hence one state more. position drops with every removed front
    // entry to stay on the same state.
    while (states.size() > limit + 1) {
        states.pop_front();
        --position;
    }
}

std::string EditHistory::UndoLabel() const {
    return CanUndo() ? states[position].label : std::string();
}

std::string EditHistory::RedoLabel() const {
    return CanRedo() ? states[position + 1].label : std::string();
}

bool EditHistory::Undo() {
    if (!CanUndo()) {
        return false;
    }
    --position;
    return true;
}

bool EditHistory::Redo() {
    if (!CanRedo()) {
        return false;
    }
    ++position;
    return true;
}
