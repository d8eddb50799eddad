/*
 * Replaces a file by writing the text to a new staging file beside it and renaming that over the
 * target, so that the target's name leads to the old text or the new one, not to a mix. Links are
 * resolved first, then the staging file is created, given its permissions, filled, flushed and
 * closed before the rename. A failure in any of these steps removes the staging file, if one was
 * made, and leaves the target as it was.
 */
#include "game/authoring/SafeFileReplace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

namespace {

namespace fs = std::filesystem;

constexpr int StagingAttempts = 16;
// The process's umask narrows this when the file is created.
constexpr mode_t NewFileMode = 0666;

std::string Reason(int error) {
    return std::strerror(error);
}

// The file a path finally names, following links (also one that points nowhere yet).
fs::path FinalTarget(const fs::path& path, std::string& problem) {
    std::error_code error;
    // A rename over a link would replace the link itself and leave the file behind it unchanged,
    // so links are followed here. A path that does not exist yet is no link and is returned as it
    // is.
    if (!fs::is_symlink(fs::symlink_status(path, error))) {
        return path;
    }
    fs::path resolved = fs::weakly_canonical(path, error);
    if (error) {
        problem = path.string() + ": the link cannot be followed (" + error.message() + ")";
        return {};
    }
    return resolved;
}

std::string UniqueSuffix() {
    static std::random_device device;
    static std::mt19937_64 generator(device());
    static const char digits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    // The bounds are inclusive and sizeof counts the closing zero: 37 - 2 = 35 is the index of the
    // last of 36 characters.
    std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof(digits)) - 2);
    std::string suffix;
    for (int i = 0; i < 8; ++i) {
        suffix.push_back(digits[pick(generator)]);
    }
    return suffix;
}

bool WriteAll(int fd, const std::string& text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            // A signal interrupted the call before anything was written, so the same bytes are
            // tried again.
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        // One call may take only part of the text: if 4 of 10 bytes were written, the next round
        // starts at byte 4 with 6 left.
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// So the rename itself survives a power cut.
bool SyncFolder(const fs::path& folder) {
    // A bare file name has an empty parent path, which means the current folder.
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

}  // namespace

std::string SafeFileReplace::StagingPrefix(const std::string& target) {
    return target + ".saving-";
}

std::vector<std::string> SafeFileReplace::Write(const std::string& path, const std::string& text) {
    std::string problem;
    const fs::path target = FinalTarget(path, problem);
    if (target.empty()) {
        return {problem};
    }
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    // Renaming over a device or pipe would put a plain file in its place.
    if (exists && !S_ISREG(existing.st_mode)) {
        return {target.string() + ": is not a regular file, so it is not replaced"};
    }

    std::string staging;
    int fd = -1;
    for (int attempt = 0; attempt < StagingAttempts && fd < 0; ++attempt) {
        // The staging file lies in the target's folder because a rename cannot cross file systems.
        staging = StagingPrefix(target.string()) + UniqueSuffix();
        // Made new: an existing file or link of that name is never written through.
        fd = ::open(staging.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    NewFileMode);
        // Only a name already taken is worth another try with a new suffix; other errors end the
        // save at once.
        if (fd < 0 && errno != EEXIST) {
            return {staging + ": cannot be written (" + Reason(errno) + ")"};
        }
    }
    if (fd < 0) {
        return {target.string() + ": no free name to write beside it"};
    }
    auto abandon = [&](const std::string& message) {
        // errno is kept first, since close and unlink may overwrite it. This helper closes fd, so
        // it must not be used once fd has been closed below.
        const int error = errno;
        ::close(fd);
        ::unlink(staging.c_str());
        return std::vector<std::string>{message + " (" + Reason(error) + ")"};
    };
    // fchmod ignores the umask, so the new file gets exactly the old one's permission bits.
    if (exists && ::fchmod(fd, existing.st_mode & 07777) != 0) {
        return abandon(staging + ": cannot be given the permissions of " + target.string());
    }
    if (!WriteAll(fd, text)) {
        return abandon(staging + ": cannot be written completely");
    }
    // The text must reach the disk before the rename, or a power cut could leave the target's name
    // on an incomplete file.
    if (::fsync(fd) != 0) {
        return abandon(staging + ": cannot be flushed to the disk");
    }
    // Some file systems report a failed write only on closing, so this result counts too.
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(staging.c_str());
        return {staging + ": cannot be written completely (" + Reason(error) + ")"};
    }
    if (::rename(staging.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(staging.c_str());
        return {target.string() + ": cannot be replaced (" + Reason(error) + ")"};
    }
    if (!SyncFolder(target.parent_path())) {
        return {target.parent_path().string() +
                ": the replaced file may not survive a power cut (" + Reason(errno) + ")"};
    }
    return {};
}
