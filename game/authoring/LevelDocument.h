#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/authoring/DocumentState.h"
#include "game/authoring/EditHistory.h"
#include "game/authoring/EditResult.h"
#include "game/board/LevelConfig.h"

// The level list being edited: the levels, which one is shown, where the list is saved, the
// undo history and whether anything changed since the last save. Every change goes through an
// edit, so every change can be undone.
class LevelDocument {
public:
    using LevelEdit = std::function<EditResult(LevelConfig&)>;
    using ListEdit = std::function<EditResult(DocumentState&)>;

    LevelDocument();

    // Starts over with these levels, unchanged, nothing to undo.
    void Reset(std::vector<LevelConfig> levels, std::string path);

    const std::vector<LevelConfig>& Levels() const { return history.Present().levels; }
    std::size_t LevelCount() const { return Levels().size(); }
    std::size_t CurrentIndex() const { return current; }
    const LevelConfig& Current() const { return Levels()[current]; }
    // Shows another level (not an edit); false when there is no such level.
    bool SelectLevel(std::size_t index);

    // Applies the edit to the shown level; it becomes an undo step when it changed something.
    EditResult EditCurrent(const std::string& label, const LevelEdit& edit);
    // The same for an edit of the whole list (adding or removing levels); the edit may choose
    // the level shown afterwards.
    EditResult EditList(const std::string& label, const ListEdit& edit);

    // Take back or do again the last edit, showing the level it touched; the edit's label, or
    // empty when there was nothing to undo or redo.
    std::string Undo();
    std::string Redo();
    const EditHistory& History() const { return history; }

    const std::string& Path() const { return path; }
    void SetPath(std::string value) { path = std::move(value); }
    bool Dirty() const { return history.PresentId() != savedId; }
    void MarkSaved() { savedId = history.PresentId(); }
    // Counts every change of the levels shown (edits, undo, redo, reset), for views that
    // rebuild on change.
    std::uint64_t Revision() const { return revision; }

private:
    EditHistory history;
    std::size_t current = 0;
    std::string path;
    std::uint64_t savedId = 0;
    std::uint64_t revision = 0;
};
