#pragma once

#include <filesystem>
#include <string>

// A Markdown page that shows the level table between two marker lines; updating it replaces
// only what stands between them, so the designers' own notes around the table are kept.
class LevelsDocument {
public:
    static constexpr const char* BeginMarker = "<!-- coaster-check: level table -->";
    static constexpr const char* EndMarker = "<!-- coaster-check: end of level table -->";

    // Writes the table into the page (a missing page is made with the table alone). False, with
    // the reason, when the page cannot be read or written or lacks the markers; the page is then
    // left as it was.
    static bool Update(const std::filesystem::path& page, const std::string& table,
                       std::string& error);
};
