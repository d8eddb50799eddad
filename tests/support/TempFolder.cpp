/*
 * Makes a uniquely named folder on construction and deletes it on destruction, first giving back
 * the owner permissions that listing and deleting need.
 */
#include "tests/support/TempFolder.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>
#include <system_error>

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "coaster-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in pattern, so path is taken from it afterwards.
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot make a temporary folder like " + pattern);
    }
    path = pattern;
}

TempFolder::~TempFolder() {
    // Errors are collected here and dropped, since a destructor must not throw.
    std::error_code ignored;
    for (auto it = std::filesystem::recursive_directory_iterator(
             path, std::filesystem::directory_options::skip_permission_denied, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
        // Done before the iterator steps on, because that step is what opens the subfolder.
        if (it->is_directory(ignored)) {
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
        }
    }
    // The walk covers what is inside path but not path itself.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path, ignored);
}

std::string TempFolder::WriteBytes(const std::string& name, const std::string& bytes) const {
    // The unnamed stream closes at the end of this statement, so the bytes are written out before
    // the path is returned.
    std::ofstream(File(name), std::ios::binary | std::ios::trunc) << bytes;
    return File(name);
}
