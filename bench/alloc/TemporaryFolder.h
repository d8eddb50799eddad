#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

// A fresh folder under the system's temporary one, removed with everything in it at the end.
class TemporaryFolder {
public:
    explicit TemporaryFolder(const std::string& prefix)
        : folder(std::filesystem::temp_directory_path() /
                 (prefix + "-" + std::to_string(getpid()))) {
        std::filesystem::remove_all(folder);
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return folder; }

private:
    std::filesystem::path folder;
};
