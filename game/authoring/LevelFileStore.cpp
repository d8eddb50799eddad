/*
 * Loads level lists, and saves them by way of a trial read: the levels become text, the text is
 * parsed again in memory, and the file is touched only if the result equals the input.
 */
#include "game/authoring/LevelFileStore.h"

#include "game/authoring/LevelListWriter.h"
#include "game/authoring/LevelQuery.h"
#include "game/authoring/SafeFileReplace.h"
#include "game/board/LevelListLoader.h"

namespace {

// Order counts: two lists holding the same levels in a different order are not the same.
bool SameLevels(const std::vector<LevelConfig>& a, const std::vector<LevelConfig>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!LevelQuery::Same(a[i], b[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

LevelListLoadResult LevelFileStore::Load(const std::string& path) {
    return LevelListLoader::LoadFile(path);
}

std::vector<std::string> LevelFileStore::Save(const std::string& path,
                                              const std::vector<LevelConfig>& levels) {
    if (path.empty()) {
        return {"There is no file to save to"};
    }
    const std::string text = LevelListWriter::Write(levels);
    LevelListLoadResult check = LevelListLoader::LoadText(text, path);
    if (!check.Ok()) {
        return check.errors;
    }
    // A parse without errors can still hide a change, such as a grid character the writer turned
    // into '?'.
    if (!SameLevels(check.levels, levels)) {
        return {path + ": the written list would not read back as the levels edited"};
    }
    return SafeFileReplace::Write(path, text);
}
