/*
 * Checks saving and loading of a level list. LevelFileStore::Save validates the levels, writes
 * them and returns a list of errors that is empty on success, while Load gives back the levels
 * with errors of its own. The tests compare what comes back both as records and as the exact text
 * LevelListWriter produces, so a field that is lost or written differently shows up. Refused saves
 * must leave the folder as it was.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "game/authoring/LevelFileStore.h"
#include "game/authoring/LevelListWriter.h"
#include "game/authoring/LevelQuery.h"
#include "game/board/LevelListLoader.h"
#include "tests/unit/authoring/EditorWorld.h"

namespace {

// A list chosen to cover what the file format has to carry: tutorial flags on part of the
// passengers, spawners with queues, a zero character, a level with no passengers and a 16 by 16
// level. Tests refer to these by index, so their order matters.
std::vector<LevelConfig> Variety() {
    LevelConfig tutorial =
        LevelText::Level({"RRR", "GGG"}, {ColorName::PastelRed, ColorName::LightGreen});
    for (PersonElement& person : tutorial.personList) {
        person.isTutorialRequirement = person.row == 0;
    }
    LevelConfig spawners =
        LevelText::Level({"S.S.", "....", "#..#"}, {ColorName::Violet, ColorName::White},
                         {SpawnerNode(0, 0, Direction::Down,
                                      {ColorName::Violet, ColorName::Violet, ColorName::Violet}),
                          SpawnerNode(0, 2, Direction::Right,
                                      {ColorName::White, ColorName::White, ColorName::White})});
    // A building cell as the grid tool writes it.
    (*spawners.gridValues)[4] = u'\0';
    LevelConfig empty = LevelText::Level({"."}, {ColorName::Yellow});
    LevelConfig big =
        LevelText::Level(std::vector<std::string>(16, std::string(16, '.')), {ColorName::Orange});
    return {tutorial, spawners, empty, big};
}

bool SameLists(const std::vector<LevelConfig>& a, const std::vector<LevelConfig>& b) {
    // Comparing the sizes first keeps the loop from reading past the end of b.
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!LevelQuery::Same(a[i], b[i])) {
            return false;
        }
    }
    return true;
}

TEST(LevelFileStore, WhatIsSavedLoadsBackTheSameAndIsWrittenTheSameAgain) {
    TempFolder folder;
    const std::string path = (folder / "levels.json").string();
    const std::vector<LevelConfig> levels = Variety();
    ASSERT_TRUE(LevelFileStore::Save(path, levels).empty());
    LevelListLoadResult loaded = LevelFileStore::Load(path);
    // The streamed text is evaluated only when the assertion fails, so front() is not called on
    // the empty error list of a good load.
    ASSERT_TRUE(loaded.Ok()) << loaded.errors.front();
    EXPECT_TRUE(SameLists(loaded.levels, levels));
    // Writing the loaded list again must give the file's exact text, which catches differences in
    // formatting that the record comparison cannot see.
    EXPECT_EQ(LevelListWriter::Write(loaded.levels), ReadFile(path));
    // The zero character must survive as a cell; text handling that stops at a zero would cut the
    // row short.
    EXPECT_EQ(loaded.levels[1].CharAt(1, 0), u'\0');
    EXPECT_TRUE(loaded.levels[0].personList[0].isTutorialRequirement);
    // The passengers are listed row by row, three to a row, so index 3 is the first one of row 1
    // and carries no flag.
    EXPECT_FALSE(loaded.levels[0].personList[3].isTutorialRequirement);
}

TEST(LevelFileStore, TheShippedListIsWrittenBackByteForByte) {
    // The macro has to expand to a string literal, because it is joined to the path by placing the
    // two side by side.
    const std::string path = COASTER_SOURCE_DIR "/content/levels.json";
    LevelListLoadResult shipped = LevelListLoader::LoadFile(path);
    ASSERT_TRUE(shipped.Ok());
    EXPECT_EQ(LevelListWriter::Write(shipped.levels), ReadFile(path))
        << "saving an untouched list in the editor would rewrite the file";
}

TEST(LevelFileStore, ARefusedSaveLeavesTheFileAsItWas) {
    TempFolder folder;
    const std::string path = (folder / "levels.json").string();
    WriteFile(path, "what the designer had");
    std::vector<LevelConfig> levels = Variety();
    // Two levels are spoiled in different ways, and both must be reported: validation goes on
    // after the first bad level. Messages count levels from 1, so index 2 is "level 3", while
    // personList keeps its index from 0.
    levels[2].vehicleColorSequence.clear();
    levels[3].personList.emplace_back(ColorName::Null, 0, 0);
    const std::vector<std::string> errors = LevelFileStore::Save(path, levels);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("level 3: vehicleColorSequence: needs at least one car"),
              std::string::npos);
    EXPECT_NE(errors[1].find("level 4: personList[0].personColorName"), std::string::npos);
    EXPECT_EQ(ReadFile(path), "what the designer had");
    // A default-constructed directory_iterator is the end of the range, so the distance counts the
    // folder's entries. One entry means the refused save left no temporary file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(LevelFileStore, AnUnwritableFolderIsReported) {
    // Save does not create a missing folder. It reports the failure in its error list, as it does
    // for an empty path.
    const std::vector<std::string> errors =
        LevelFileStore::Save("/nonexistent-folder/levels.json", Variety());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("cannot be written"), std::string::npos);
    EXPECT_FALSE(LevelFileStore::Save("", Variety()).empty());
}

}  // namespace
