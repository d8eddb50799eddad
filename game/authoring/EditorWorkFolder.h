#pragma once

#include <filesystem>
#include <string>

// A folder of the editor's own for the files it exchanges with the solver and the game, made
// private in a parent folder (the system's temporary folder) and removed when the editor ends.
// While it lives, a lock file inside it is held, so the folders a crashed editor left behind
// can be told from those of editors still running; Clean removes the former and nothing else:
// only real folders of this user named as the editor names them, holding such a lock that no
// one holds any more.
class EditorWorkFolder {
public:
    static constexpr const char* NamePrefix = "coaster-editor-";
    static constexpr const char* LockName = "editor.lock";

    explicit EditorWorkFolder(const std::filesystem::path& parent);
    ~EditorWorkFolder();
    EditorWorkFolder(const EditorWorkFolder&) = delete;
    EditorWorkFolder& operator=(const EditorWorkFolder&) = delete;

    // Empty when the folder could not be made; Problem says why.
    const std::filesystem::path& Path() const { return path; }
    const std::string& Problem() const { return problem; }

    // Removes what crashed editors left in the parent folder; gives how many folders went.
    static int Clean(const std::filesystem::path& parent);

private:
    std::filesystem::path path;
    std::string problem;
    int lockFd = -1;
};
