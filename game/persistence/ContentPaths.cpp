/*
 * Looks for the content folder through the environment, then around the executable, then in the
 * working directory. File system errors count as "not there" instead of throwing.
 */
#include "game/persistence/ContentPaths.h"

#include <cstdlib>
#include <system_error>
#include <vector>

namespace {

std::optional<std::filesystem::path> ExecutableFolder() {
    std::error_code error;
    // On Linux this link names the running program, whatever the working directory is.
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return std::nullopt;
    }
    return executable.parent_path();
}

bool IsFolder(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

}  // namespace

std::optional<std::filesystem::path> ContentPaths::Find(std::string* problem) {
    // A set variable is final: a wrong one fails at once and does not fall back to the search. The
    // pointer problem must be valid, as failures write through it.
    if (const char* chosen = std::getenv("COASTER_CONTENT_DIR")) {
        if (IsFolder(chosen)) {
            return std::filesystem::path(chosen);
        }
        *problem = std::string("COASTER_CONTENT_DIR names no folder: ") + chosen;
        return std::nullopt;
    }
    std::vector<std::filesystem::path> candidates;
    if (std::optional<std::filesystem::path> folder = ExecutableFolder()) {
        candidates = {*folder / "content", *folder / ".." / "content",
                      *folder / ".." / ".." / "content"};
    }
    candidates.emplace_back("content");
    // A build folder may hold a content/ of generated files only, so the game's own files decide.
    for (const std::filesystem::path& candidate : candidates) {
        std::error_code error;
        if (IsFolder(candidate) && std::filesystem::exists(SettingsFile(candidate), error)) {
            // Removes the ".." steps by text alone: /game/build/../content becomes /game/content.
            return candidate.lexically_normal();
        }
    }
    *problem = "No content folder found; set COASTER_CONTENT_DIR";
    return std::nullopt;
}

std::filesystem::path ContentPaths::SettingsFile(const std::filesystem::path& contentFolder) {
    return contentFolder / "settings.json";
}
