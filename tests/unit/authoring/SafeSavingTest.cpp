/*
 * Checks on real files that saving a level list and cleaning up work folders touch only what
 * belongs to the editor. Each test sets up a temporary folder, runs one operation and then
 * compares the names, contents and modes left on disk. LevelFileStore::Save has to replace the
 * list without disturbing its neighbours, its link or its permissions. EditorWorkFolder::Clean
 * tells an abandoned folder from a live one by whether its lock file is locked, so the tests take
 * that lock with flock.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/authoring/EditorWorkFolder.h"
#include "game/authoring/LevelFileStore.h"
#include "game/authoring/LevelQuery.h"
#include "game/board/LevelListLoader.h"
#include "tests/unit/authoring/EditorWorld.h"

namespace {

namespace fs = std::filesystem;

std::vector<LevelConfig> OneLevel() {
    return {LevelText::Level({"RRR", "GGG"}, {ColorName::PastelRed, ColorName::LightGreen})};
}

// Sorted because a directory_iterator returns entries in no specified order, and the tests compare
// whole lists.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Requires a successful load and an equal level, so a file that is merely present or half written
// does not count as saved.
bool SavedLevels(const fs::path& path) {
    LevelListLoadResult loaded = LevelListLoader::LoadFile(path.string());
    return loaded.Ok() && loaded.levels.size() == 1 &&
           LevelQuery::Same(loaded.levels[0], OneLevel()[0]);
}

mode_t Mode(const fs::path& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    // The mask removes the file type and leaves the permission bits. stat follows links, and
    // because info starts zeroed a failed call gives 0, a mode that no test here expects.
    return info.st_mode & 07777;
}

TEST(SafeSaving, APlantedStagingLinkOrFileIsNeverWrittenThrough) {
    TempFolder folder;
    const fs::path list = folder / "levels.json";
    const fs::path victim = folder / "victim.txt";
    WriteFile(list, "old list");
    WriteFile(victim, "someone else's file");
    // The link occupies a likely name for a staging file. Opening that name for writing would
    // follow the link and overwrite victim.txt.
    fs::create_symlink(victim, folder / "levels.json.saving");
    WriteFile(folder / "levels.json.saving-aaaaaaaa", "a stale staging file");

    ASSERT_TRUE(LevelFileStore::Save(list.string(), OneLevel()).empty());

    EXPECT_EQ(ReadFile(victim), "someone else's file");
    EXPECT_TRUE(fs::is_symlink(folder / "levels.json.saving"));
    EXPECT_EQ(ReadFile(folder / "levels.json.saving-aaaaaaaa"), "a stale staging file");
    EXPECT_TRUE(SavedLevels(list));
    // Comparing the full list of names catches both a leftover staging file and a neighbour that
    // was removed.
    EXPECT_EQ(Names(folder.Path()),
              (std::vector<std::string>{"levels.json", "levels.json.saving",
                                        "levels.json.saving-aaaaaaaa", "victim.txt"}))
        << "a save leaves no file of its own behind";
}

TEST(SafeSaving, ALinkedListIsSavedToTheFileItPointsToAndKeepsItsMode) {
    TempFolder folder;
    fs::create_directory(folder / "real");
    const fs::path real = folder / "real" / "levels.json";
    const fs::path link = folder / "levels.json";
    WriteFile(real, "old list");
    ::chmod(real.c_str(), 0640);
    // The target is relative and is therefore resolved from the folder that holds the link.
    fs::create_symlink(fs::path("real") / "levels.json", link);

    ASSERT_TRUE(LevelFileStore::Save(link.string(), OneLevel()).empty());

    // Renaming a finished file onto the link's own path would replace the link and leave the real
    // list old. The path has to be resolved first.
    EXPECT_TRUE(fs::is_symlink(link)) << "the link was replaced by a file";
    EXPECT_TRUE(SavedLevels(real));
    EXPECT_EQ(Mode(real), 0640u);
    EXPECT_EQ(Names(folder / "real"), std::vector<std::string>{"levels.json"});
}

TEST(SafeSaving, ANewListGetsTheUsualModeAndAnUnwritableTargetChangesNothing) {
    TempFolder folder;
    const fs::path list = folder / "levels.json";
    // The umask decides a new file's mode and belongs to the whole process. Fixing it at 022 makes
    // the result predictable: 0666 without 022 is 0644.
    const mode_t mask = ::umask(022);
    ASSERT_TRUE(LevelFileStore::Save(list.string(), OneLevel()).empty());
    ::umask(mask);
    EXPECT_EQ(Mode(list), 0644u);

    // A folder where the list should be: nothing replaces it.
    const fs::path taken = folder / "taken.json";
    fs::create_directory(taken);
    const std::vector<std::string> errors = LevelFileStore::Save(taken.string(), OneLevel());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("taken.json: is not a regular file"), std::string::npos) << errors[0];
    EXPECT_TRUE(fs::is_directory(taken));
    // The failed save must not leave a staging file beside the folder either.
    EXPECT_EQ(Names(folder.Path()), (std::vector<std::string>{"levels.json", "taken.json"}));
}

// An editor that crashed: its folder and its lock file, held by no one.
fs::path LeftBehind(const fs::path& parent, const std::string& name) {
    const fs::path folder = parent / name;
    fs::create_directory(folder);
    // The lock file is there but no process has it locked, which is what marks the folder as
    // abandoned.
    WriteFile(folder / EditorWorkFolder::LockName, "");
    WriteFile(folder / "solve-1.json", "{}");
    return folder;
}

TEST(EditorWorkFolders, OnlyFoldersOfEditorsThatEndedAreCleaned) {
    TempFolder parent;
    const fs::path crashed = LeftBehind(parent.Path(), "coaster-editor-abc123");
    // An editor still running holds its lock.
    const fs::path running = LeftBehind(parent.Path(), "coaster-editor-run123");
    // A flock lock belongs to the open file description, so it also blocks a second open of the
    // same file within this process. That lets the test play the running editor itself. LOCK_NB
    // makes a conflict fail at once instead of waiting.
    const int held = ::open((running / EditorWorkFolder::LockName).c_str(), O_RDONLY);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    // Named alike but not the editor's: no lock, a longer name, a link to someone's folder.
    fs::create_directory(parent / "coaster-editor-nolock");
    // Seven characters follow the prefix where the editor's folders have six. This folder has a
    // free lock file, so its name alone must protect it.
    LeftBehind(parent.Path(), "coaster-editor-abc1234");
    const fs::path elsewhere = LeftBehind(parent.Path(), "another-program");
    // The link's name fits and its target holds a free lock file. Only the fact that it is a link
    // keeps Clean from emptying another program's folder.
    fs::create_directory_symlink(elsewhere, parent / "coaster-editor-link12");

    // The return value is the number of folders removed, here only the crashed editor's. The lock
    // is kept until after the checks.
    EXPECT_EQ(EditorWorkFolder::Clean(parent.Path()), 1);

    EXPECT_FALSE(fs::exists(crashed));
    EXPECT_TRUE(fs::exists(running / "solve-1.json"));
    EXPECT_TRUE(fs::exists(parent / "coaster-editor-nolock"));
    EXPECT_TRUE(fs::exists(parent / "coaster-editor-abc1234"));
    EXPECT_TRUE(fs::exists(elsewhere / "solve-1.json"));
    EXPECT_TRUE(fs::is_symlink(parent / "coaster-editor-link12"));
    ::close(held);
}

TEST(EditorWorkFolders, AFolderInUseSurvivesCleaningAndGoesWithItsEditor) {
    TempFolder parent;
    fs::path made;
    {
        EditorWorkFolder work(parent.Path());
        ASSERT_FALSE(work.Path().empty()) << work.Problem();
        made = work.Path();
        WriteFile(made / "solve-1.json", "{}");
        // The live object holds its lock, so cleaning in the same parent finds nothing to remove.
        EXPECT_EQ(EditorWorkFolder::Clean(parent.Path()), 0);
        EXPECT_TRUE(fs::exists(made / "solve-1.json"));
        EXPECT_EQ(Mode(made), 0700u);
    }
    EXPECT_FALSE(fs::exists(made));
    EXPECT_TRUE(Names(parent.Path()).empty());
}

}  // namespace
