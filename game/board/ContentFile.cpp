/*
 * Loads a content file in two steps that can also be used apart: ReadText gets the bytes within a
 * size limit, and ParseJson turns them into a document. Read chains the two and stops at the first
 * failure. Kind and size are checked on the path first, then kind again on the open descriptor,
 * and size once more as the bytes arrive.
 */
#include "game/board/ContentFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "game/board/ContentFileDescriptor.h"
#include "game/board/ContentFileParser.h"

namespace {

using engine::Result;

// What keeps a file from being read as content, if anything.
std::string KindFault(const struct stat& status) {
    if (S_ISDIR(status.st_mode)) {
        return "is a folder, not a file";
    }
    if (!S_ISREG(status.st_mode)) {
        return "is not a regular file (a pipe, a device or a socket)";
    }
    return {};
}

// The division drops fractions, so limits should be whole MiB: 16777216 prints as 16, but anything
// under 1048576 would print as 0.
std::string SizeFault(std::size_t limit) {
    return "is larger than " + std::to_string(limit / ContentFile::MiB) +
           " MiB, the most a file of its kind may hold";
}

}  // namespace

Result<std::string> ContentFile::ReadText(const std::string& path, std::size_t limit) {
    auto failed = [&path](const std::string& problem) {
        return Result<std::string>::Failure(path + ": " + problem);
    };
    // Looked at before opening, since opening a pipe or a device may already wait or act.
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return failed("cannot be opened");
    }
    if (std::string fault = KindFault(status); !fault.empty()) {
        return failed(fault);
    }
    if (static_cast<std::size_t>(status.st_size) > limit) {
        return failed(SizeFault(limit));
    }
    ContentFileDescriptor file(path);
    // Checked again on what was opened, in case the path changed in between.
    if (file.descriptor < 0 || ::fstat(file.descriptor, &status) != 0) {
        return failed("cannot be opened");
    }
    if (std::string fault = KindFault(status); !fault.empty()) {
        return failed(fault);
    }
    std::string text;
    char buffer[64 * 1024];
    while (true) {
        ssize_t count = ::read(file.descriptor, buffer, sizeof buffer);
        // A signal interrupted the read before it delivered anything, so it is tried again.
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return failed("cannot be read");
        }
        if (count == 0) {
            break;
        }
        // The size seen by stat is outdated if the file has grown since, so the limit is held here
        // too; a file of exactly the limit passes.
        if (text.size() + static_cast<std::size_t>(count) > limit) {
            return failed(SizeFault(limit));
        }
        text.append(buffer, static_cast<std::size_t>(count));
    }
    return text;
}

Result<nlohmann::json> ContentFile::ParseJson(std::string_view text,
                                              const std::string& sourceName) {
    Result<nlohmann::json> parsed = ContentFileParser::Parse(text);
    if (!parsed.Ok()) {
        // Parse fails with a single message, so the front one is all there is.
        return Result<nlohmann::json>::Failure(sourceName + ": " + parsed.Errors().front());
    }
    return parsed;
}

Result<nlohmann::json> ContentFile::Read(const std::string& path, std::size_t limit) {
    Result<std::string> text = ReadText(path, limit);
    if (!text.Ok()) {
        // These messages already begin with the path.
        return Result<nlohmann::json>::Failure(text.Errors());
    }
    return ParseJson(text.Value(), path);
}
