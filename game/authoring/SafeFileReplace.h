#pragma once

#include <string>
#include <vector>

// Replaces a file's contents so that a crash or a full disk never leaves half a file, and a
// planted link never redirects the write: the text goes to a fresh file of a name no one else
// uses beside the target (made new, never through a link), is flushed to the disk, and then
// takes the target's place. A target that is a link is followed, so the file it points to is
// replaced and the link stays; the file keeps its permissions.
class SafeFileReplace {
public:
    // The reasons it was not written; empty when it was. The target is untouched on failure.
    static std::vector<std::string> Write(const std::string& path, const std::string& text);

    // The beginning of the names of the files being written beside a target.
    static std::string StagingPrefix(const std::string& target);
};
