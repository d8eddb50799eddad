#include "game/authoring/EditorWorkFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// mkdtemp's six characters after the prefix.
constexpr std::size_t UniquePartLength = 6;

bool NamedByTheEditor(const std::string& name) {
    const std::string_view prefix = EditorWorkFolder::NamePrefix;
    return name.size() == prefix.size() + UniquePartLength && name.starts_with(prefix);
}

// The folder's lock, taken, when the folder is this user's own, not a link, and its lock was
// held by no one; -1 otherwise.
int TakeAbandoned(const fs::path& folder) {
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_uid != ::getuid()) {
        return -1;
    }
    const fs::path lock = folder / EditorWorkFolder::LockName;
    const int fd = ::open(lock.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    struct stat lockInfo {};
    const bool ownFile =
        ::fstat(fd, &lockInfo) == 0 && S_ISREG(lockInfo.st_mode) && lockInfo.st_uid == ::getuid();
    if (!ownFile || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

EditorWorkFolder::EditorWorkFolder(const fs::path& parent) {
    std::string pattern = (parent / (std::string(NamePrefix) + "XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) {
        problem = "cannot make a working folder in " + parent.string() + " (" +
                  std::strerror(errno) + ")";
        return;
    }
    const fs::path lock = fs::path(pattern) / LockName;
    // Kept open (and out of the programs the editor starts) for as long as the editor runs.
    lockFd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (lockFd < 0 || ::flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
        problem = lock.string() + ": cannot be locked (" + std::strerror(errno) + ")";
        if (lockFd >= 0) {
            ::close(lockFd);
            lockFd = -1;
        }
        std::error_code ignored;
        fs::remove_all(pattern, ignored);
        return;
    }
    path = pattern;
}

EditorWorkFolder::~EditorWorkFolder() {
    if (!path.empty()) {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    if (lockFd >= 0) {
        ::close(lockFd);
    }
}

int EditorWorkFolder::Clean(const fs::path& parent) {
    int removed = 0;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(parent, error)) {
        if (!NamedByTheEditor(entry.path().filename().string())) {
            continue;
        }
        // Held while the folder goes, so no editor can take it up meanwhile.
        const int lock = TakeAbandoned(entry.path());
        if (lock < 0) {
            continue;
        }
        std::error_code ignored;
        if (fs::remove_all(entry.path(), ignored) > 0) {
            ++removed;
        }
        ::close(lock);
    }
    return removed;
}
