/*
 * Reads the page as a whole, swaps the text between the two markers in memory, writes the result
 * to a neighbouring file and renames that over the page.
 */
#include "LevelsDocument.h"

#include <fstream>
#include <sstream>
#include <system_error>

bool LevelsDocument::Update(const std::filesystem::path& page, const std::string& table,
                            std::string& error) {
    std::string text;
    std::error_code missing;
    if (std::filesystem::exists(page, missing)) {
        std::ifstream in(page, std::ios::binary);
        std::ostringstream read;
        read << in.rdbuf();
        if (!in) {
            error = page.string() + ": cannot be read";
            return false;
        }
        text = read.str();
    } else {
        // An empty pair of markers lets a new page take the same path as an existing one.
        text = std::string(BeginMarker) + "\n" + EndMarker + "\n";
    }
    const std::size_t begin = text.find(BeginMarker);
    const std::size_t end = text.find(EndMarker);
    if (begin == std::string::npos || end == std::string::npos || end < begin) {
        error = page.string() + ": has no lines " + BeginMarker + " and " + EndMarker +
                " around the level table";
        return false;
    }
    // The cut starts after the begin marker and stops before the end marker, so both survive for
    // the next update. The table should end with a line break, or the end marker would land on its
    // last row.
    const std::size_t from = begin + std::string(BeginMarker).size();
    text.replace(from, end - from, "\n" + table);

    // Written beside the page first, so a failed write leaves the page whole.
    const std::filesystem::path staging = page.string() + ".writing";
    {
        std::ofstream out(staging, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) {
            error = staging.string() + ": cannot be written";
            std::filesystem::remove(staging, missing);
            return false;
        }
    }
    std::filesystem::rename(staging, page, missing);
    if (missing) {
        error = page.string() + ": cannot be written (" + missing.message() + ")";
        // remove overwrites the error code, so the message above has to be put together first.
        std::filesystem::remove(staging, missing);
        return false;
    }
    return true;
}
