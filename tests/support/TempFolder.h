#pragma once

#include <filesystem>
#include <string>

// A fresh folder of the test's own under the system's temporary folder, removed with everything
// in it (even what a test made unreadable).
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }
    std::filesystem::path operator/(const std::string& name) const { return path / name; }
    // The path of a file in the folder, as text.
    std::string File(const std::string& name) const { return (path / name).string(); }
    // Writes the file's bytes and gives its path.
    std::string WriteBytes(const std::string& name, const std::string& bytes) const;

private:
    std::filesystem::path path;
};
