/*
 * Collects the editor's own messages and captured log entries in one list, dropping the oldest
 * once it holds more than 200.
 */
#include "game/authoring/EditorMessages.h"

void EditorMessages::Add(engine::LogLevel level, std::string text) {
    lines.push_back({level, std::move(text)});
    while (lines.size() > Limit) {
        lines.pop_front();
    }
}

void EditorMessages::Take(engine::LogCapture& capture) {
    for (const engine::LogEntry& entry : capture.Entries()) {
        Add(entry.level, entry.message);
    }
    // Without this the next Take would add the same entries again.
    capture.Clear();
}

bool EditorMessages::Contains(const std::string& text) const {
    for (const Line& line : lines) {
        if (line.text.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}
