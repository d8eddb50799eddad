/*
 * Tests starting the real game as a separate process on the level list being edited, and reporting
 * how it ended. A small shell script takes the game's place: it records its arguments in a file,
 * writes one line to its error output and exits with a chosen code. The launcher checks the list,
 * writes it to a run folder and starts the program, and the end is learned only by polling. The
 * last test takes the same path through the editor's Play command.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "game/authoring/GameLauncher.h"
#include "game/board/LevelListLoader.h"
#include "tests/unit/authoring/EditorWorld.h"

namespace {

std::vector<LevelConfig> TwoLevels() {
    return {LevelText::Level({"RRR"}, {ColorName::PastelRed}),
            LevelText::Level({"GGG"}, {ColorName::LightGreen})};
}

// A stand-in game that notes its arguments and ends with the given code.
std::string FakeGame(const TempFolder& folder, int exitCode) {
    const std::filesystem::path path = folder / "fake-game.sh";
    // The error line is written for every exit code, so the tests can tell that its text is passed
    // on after a failure and left out after a normal end.
    WriteFile(path, "#!/bin/sh\necho \"$@\" > " + (folder / "arguments.txt").string() +
                        "\necho 'the game says why' >&2\nexit " + std::to_string(exitCode) + "\n");
    // The script has to be executable, or the launcher could not start it.
    chmod(path.c_str(), 0755);
    return path.string();
}

// Polls in real time, because the script is a real process. The result is empty if no end is seen
// within ten seconds, so a hung child fails the test instead of blocking it.
std::optional<std::string> AwaitEnd(GameLauncher& launcher) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        if (std::optional<std::string> ended = launcher.Poll()) {
            return ended;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return std::nullopt;
}

TEST(GameLauncher, StartsTheGameStraightIntoTheLevelOnAStoreOfItsOwn) {
    // Index 6 goes in twice, as the current level and as the level to reload, and the caller's
    // extra arguments come last.
    const std::vector<std::string> argv =
        GameLauncher::Arguments("coaster", "/w/levels.json", "/w/data", 6, {"--headless"});
    const std::vector<std::string> expected{
        "coaster",          "--levels", "/w/levels.json",         "--data-dir",
        "/w/data",          "--pref",   "LevelIndex=int:6",       "--pref",
        "ReloadFlag=int:1", "--pref",   "ReloadLevelIndex=int:6", "--headless"};
    EXPECT_EQ(argv, expected);
}

TEST(GameLauncher, PlaysTheEditedListAndReportsTheEnd) {
    TempFolder folder;
    GameLauncher launcher(FakeGame(folder, 0), folder.Path());
    std::vector<std::string> messages;
    // The index counts from 0 while the message counts from 1: index 1 is announced as level 2 but
    // passed to the game as ReloadLevelIndex 1.
    ASSERT_TRUE(launcher.Launch(TwoLevels(), 1, {}, messages));
    EXPECT_NE(messages.back().find("Playing level 2 in the game"), std::string::npos);
    std::optional<std::string> ended = AwaitEnd(launcher);
    ASSERT_TRUE(ended);
    EXPECT_EQ(*ended, "The game ended");
    EXPECT_EQ(launcher.LastExitCode(), 0);
    const std::string arguments = ReadFile(folder / "arguments.txt");
    EXPECT_NE(arguments.find("ReloadLevelIndex=int:1"), std::string::npos);
    LevelListLoadResult played =
        LevelListLoader::LoadFile((launcher.LastRunFolder() / "levels.json").string());
    ASSERT_TRUE(played.Ok());
    EXPECT_EQ(played.levels.size(), 2u);
    EXPECT_TRUE(std::filesystem::is_directory(launcher.LastRunFolder() / "data"));
}

TEST(GameLauncher, AGameThatFailsSaysWhy) {
    TempFolder folder;
    GameLauncher launcher(FakeGame(folder, 2), folder.Path());
    std::vector<std::string> messages;
    ASSERT_TRUE(launcher.Launch(TwoLevels(), 0, {}, messages));
    std::optional<std::string> ended = AwaitEnd(launcher);
    ASSERT_TRUE(ended);
    EXPECT_EQ(*ended, "The game ended with code 2: the game says why");
}

TEST(GameLauncher, AListTheGameWouldRefuseIsNotPlayed) {
    TempFolder folder;
    GameLauncher launcher(FakeGame(folder, 0), folder.Path());
    std::vector<LevelConfig> levels = TwoLevels();
    // The first level is broken although the second is the one to play, so this shows that the
    // whole list is checked before a launch.
    levels[0].vehicleColorSequence.clear();
    std::vector<std::string> messages;
    EXPECT_FALSE(launcher.Launch(levels, 1, {}, messages));
    EXPECT_FALSE(launcher.Running());
    ASSERT_GE(messages.size(), 2u);
    EXPECT_EQ(messages[0], "The game would refuse the list; fix these first:");
    EXPECT_NE(messages[1].find("level 1: vehicleColorSequence"), std::string::npos);
    // The script would have created this file, so its absence proves that no process ran.
    EXPECT_FALSE(std::filesystem::exists(folder / "arguments.txt"));
}

TEST(GameLauncher, AMissingGameIsReported) {
    TempFolder folder;
    GameLauncher launcher((folder / "no-game").string(), folder.Path());
    std::vector<std::string> messages;
    EXPECT_FALSE(launcher.Launch(TwoLevels(), 0, {}, messages));
    EXPECT_NE(messages.back().find("The game cannot be started"), std::string::npos);
}

TEST(EditorPlay, PlayRunsTheGameOnTheShownLevel) {
    // Declared before the world so that it is destroyed after it, which keeps the script's folder
    // in place for as long as the editor exists.
    TempFolder games;
    EditorWorld world(TwoLevels(), 2, FakeGame(games, 0));
    world.editor->Execute({EditorCommand::Play});
    EXPECT_TRUE(world.editor->Messages().Contains("Playing level 2 in the game"));
    // At most 2000 waits of 5 ms, about ten seconds. The world's clock is manual and does not wait
    // for the child, so real sleeps are needed, and each frame also polls the editor.
    for (int i = 0; i < 2000 && world.editor->Launcher().Running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        world.Frames(1);
    }
    EXPECT_TRUE(world.editor->Messages().Contains("The game ended"));
    EXPECT_NE(ReadFile(games / "arguments.txt").find("ReloadLevelIndex=int:1"), std::string::npos);
}

}  // namespace
