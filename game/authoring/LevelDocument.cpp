/*
 * Edits run on a copy of the present state, and the copy enters the history only when the edit
 * reports a change, so a refused edit leaves no trace. The revision number only grows, also on
 * undo, so a view can tell by comparing numbers that it is out of date.
 */
#include "game/authoring/LevelDocument.h"

#include <algorithm>
#include <utility>

LevelDocument::LevelDocument() {
    // Raises the revision from 0 to 1, which leaves 0 free to mean "nothing built or judged yet".
    Reset({LevelConfig{}}, {});
}

void LevelDocument::Reset(std::vector<LevelConfig> levels, std::string filePath) {
    if (levels.empty()) {
        levels.emplace_back();
    }
    history.Reset({std::move(levels), 0});
    current = 0;
    path = std::move(filePath);
    savedId = history.PresentId();
    ++revision;
}

bool LevelDocument::SelectLevel(std::size_t index) {
    if (index >= LevelCount()) {
        return false;
    }
    if (index != current) {
        current = index;
        ++revision;
    }
    return true;
}

EditResult LevelDocument::EditCurrent(const std::string& label, const LevelEdit& edit) {
    DocumentState next{Levels(), current};
    EditResult result = edit(next.levels[current]);
    if (result.changed) {
        history.Record(label, std::move(next));
        ++revision;
    }
    return result;
}

EditResult LevelDocument::EditList(const std::string& label, const ListEdit& edit) {
    DocumentState next{Levels(), current};
    EditResult result = edit(next);
    if (result.changed) {
        if (next.levels.empty()) {
            return EditResult::Unchanged("A level list keeps at least one level");
        }
        // The edit may leave an index past the end: with 3 levels left, 5 becomes 2.
        next.current = std::min(next.current, next.levels.size() - 1);
        current = next.current;
        history.Record(label, std::move(next));
        ++revision;
    }
    return result;
}

std::string LevelDocument::Undo() {
    if (!history.CanUndo()) {
        return {};
    }
    std::string label = history.UndoLabel();
    // Read before stepping back, because the state being undone holds the index of the level its
    // edit touched.
    const std::size_t touched = history.Present().current;
    history.Undo();
    current = std::min(touched, LevelCount() - 1);
    ++revision;
    return label;
}

std::string LevelDocument::Redo() {
    if (!history.CanRedo()) {
        return {};
    }
    std::string label = history.RedoLabel();
    history.Redo();
    current = std::min(history.Present().current, LevelCount() - 1);
    ++revision;
    return label;
}
