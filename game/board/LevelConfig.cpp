/*
 * Looks up cells in the flat row-by-row grid of a level record, and logs the whole grid through
 * that same bounds-checked lookup.
 */
#include "game/board/LevelConfig.h"

#include "engine/core/Log.h"

namespace {

void AppendChar(std::string& out, char16_t c) {
    // Anything outside printable ASCII becomes '?', including the 0 that CharAt returns when the
    // grid text is too short, so the columns stay aligned.
    if (c >= 0x20 && c < 0x7f) {
        out.push_back(static_cast<char>(c));
    } else {
        out.push_back('?');
    }
}

}  // namespace

void LevelConfig::PrintArray() const {
    if (!gridValues) {
        engine::Log::Error("Array not initialized!");
        return;
    }
    std::string message =
        "Size: " + std::to_string(rowCount) + ", " + std::to_string(colCount) + "\n";
    for (std::int32_t r = 0; r < rowCount; ++r) {
        message += "[ ";
        for (std::int32_t c = 0; c < colCount; ++c) {
            AppendChar(message, CharAt(r, c));
            message += ' ';
        }
        message += "]\n";
    }
    engine::Log::Info(message);
}

char16_t LevelConfig::CharAt(std::int32_t row, std::int32_t column) const {
    if (!gridValues || row < 0 || column < 0 || row >= rowCount || column >= colCount) {
        return 0;
    }
    // With 5 columns, row 2 and column 3 give index 13. Widening before the multiplication avoids
    // 32-bit overflow.
    auto index = static_cast<std::size_t>(row) * static_cast<std::size_t>(colCount) +
                 static_cast<std::size_t>(column);
    return index < gridValues->size() ? (*gridValues)[index] : 0;
}
