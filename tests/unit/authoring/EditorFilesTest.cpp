/*
 * Tests the way between the editor and the level file, then the verdict on the level shown and the
 * panels that display it. EditorWorld starts from a list of levels, from raw text or from no file
 * at all, and its file path is read back to see what a save really wrote. A save is refused when
 * the list would not load in the game, and needs a second request when it would overwrite a file
 * that could not be opened. The verdict tests edit a level and expect the verdict to follow
 * without a separate call to solve it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/ui/UISystem.h"
#include "game/authoring/EditorKeymap.h"
#include "game/authoring/EditorPanels.h"
#include "game/authoring/LevelListWriter.h"
#include "game/authoring/LevelQuery.h"
#include "game/board/LevelListLoader.h"
#include "tests/unit/authoring/EditorWorld.h"

namespace {

LevelConfig Winnable() {
    return LevelText::Level({"RRR", "GGG"}, {ColorName::PastelRed, ColorName::LightGreen});
}

TEST(EditorFiles, SavingWritesTheEditedListThatLoadsAgain) {
    // The 2 chooses the level shown, so the edit below must land in the second record and leave
    // the first as it was.
    EditorWorld world({Winnable(), Winnable()}, 2);
    world.editor->ExecuteAt({EditorCommand::CloseCell}, 1, 2);
    ASSERT_TRUE(world.editor->Save());
    EXPECT_FALSE(world.editor->Document().Dirty());
    LevelListLoadResult saved = LevelListLoader::LoadFile(world.file.string());
    ASSERT_TRUE(saved.Ok());
    ASSERT_EQ(saved.levels.size(), 2u);
    EXPECT_TRUE(LevelQuery::Same(saved.levels[0], Winnable()));
    EXPECT_EQ(LevelQuery::KindAt(saved.levels[1], 1, 2), NodeType::Closed);
    // Closing (1, 2) also removes the passenger who stood there: 6 - 1 = 5.
    EXPECT_EQ(saved.levels[1].personList.size(), 5u);
    // Saving may use a helper file beside the target, named with this prefix; none may remain
    // after a successful save.
    for (const auto& entry : std::filesystem::directory_iterator(world.file.parent_path())) {
        EXPECT_FALSE(entry.path().filename().string().starts_with("levels.json.saving"))
            << entry.path() << " was left behind";
    }
    EXPECT_TRUE(world.editor->Messages().Contains("Saved 2 levels to"));
}

TEST(EditorFiles, AListTheGameWouldRefuseIsNotSaved) {
    EditorWorld world({Winnable()});
    // Keeps the exact text, so that the refused save can be shown to have left the file alone
    // rather than written an equivalent list.
    const std::string before = ReadFile(world.file);
    // Both cars removed: the game refuses a level without one.
    world.editor->Execute({EditorCommand::RemoveCar});
    world.editor->Execute({EditorCommand::RemoveCar});
    ASSERT_TRUE(world.Record().vehicleColorSequence.empty());
    EXPECT_FALSE(world.editor->Save());
    EXPECT_EQ(ReadFile(world.file), before);
    EXPECT_TRUE(world.editor->Messages().Contains("Not saved:"));
    EXPECT_TRUE(
        world.editor->Messages().Contains("level 1: vehicleColorSequence: needs at least one car"));
    // A refused save must not count as saved, or the changes could be lost by a single Quit.
    EXPECT_TRUE(world.editor->Document().Dirty());
}

// The text goes into the file as it stands, and message is the part of the console output that
// must appear. The name becomes the test's suffix, so it may hold only letters, digits and
// underscores.
struct BadFileCase {
    const char* name;
    const char* text;
    const char* message;
};

const std::vector<BadFileCase> BadFiles{
    {"not_json", "{ levels: ", "is not valid JSON"},
    {"no_levels", "{\"level\": []}", "levels: must be a list of level records"},
    {"bad_colour",
     "{\"levels\": [{\"rowCount\": 1, \"colCount\": 1, \"gridValues\": \"O\", "
     "\"personList\": [{\"personColorName\": \"Mauve\", \"row\": 0, \"column\": 0}], "
     "\"spawnerNodesList\": [], \"vehicleColorSequence\": [\"PastelRed\"]}]}",
     "level 1: personList[0].personColorName: \"Mauve\" is not a colour"},
    {"outside",
     "{\"levels\": [{\"rowCount\": 2, \"colCount\": 2, \"gridValues\": \"OOOO\", "
     "\"personList\": [{\"personColorName\": \"PastelRed\", \"row\": 5, \"column\": 0}], "
     "\"spawnerNodesList\": [], \"vehicleColorSequence\": [\"PastelRed\"]}]}",
     "level 1: personList[0]: (5, 0) is outside the level"},
};

class BadFile : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(BadFile, ShowsTheValidatorsMessageAndKeepsTheFileSafe) {
    const BadFileCase& c = GetParam();
    // The explicit optional selects the form of EditorWorld that takes raw file text, which need
    // not be a valid list.
    EditorWorld world(std::optional<std::string>(c.text), 1, "/bin/false");
    const EditorMessages& messages = world.editor->Messages();
    EXPECT_TRUE(messages.Contains("Cannot open"));
    EXPECT_TRUE(messages.Contains(c.message)) << "the console should say: " << c.message;
    // Something to work in, shown on the board.
    EXPECT_EQ(world.editor->Document().LevelCount(), 1u);
    EXPECT_TRUE(world.editor->SceneCurrent());
    // A save would destroy what the designer has in the file, so it needs a second one.
    EXPECT_FALSE(world.editor->Save());
    EXPECT_EQ(ReadFile(world.file), c.text);
    // Asking again is the confirmation: the replacement level overwrites the file, which the
    // game's loader then accepts.
    EXPECT_TRUE(world.editor->Save());
    EXPECT_TRUE(LevelListLoader::LoadFile(world.file.string()).Ok());
}

INSTANTIATE_TEST_SUITE_P(Files, BadFile, ::testing::ValuesIn(BadFiles),
                         [](const ::testing::TestParamInfo<BadFileCase>& info) {
                             return std::string(info.param.name);
                         });

// Here a good list is already open, with an unsaved edit. A failed Open must keep its levels, its
// path and its dirty flag, otherwise the next save could go to the wrong file.
TEST(EditorFiles, OpeningABadFileKeepsWhatWasOpen) {
    EditorWorld world({Winnable(), Winnable()});
    world.editor->ExecuteAt({EditorCommand::Erase}, 0, 0);
    const std::filesystem::path bad = world.folder / "bad.json";
    WriteFile(bad, "nonsense");
    EXPECT_FALSE(world.editor->Open(bad.string()));
    EXPECT_EQ(world.editor->Document().LevelCount(), 2u);
    EXPECT_EQ(world.editor->Document().Path(), world.file.string());
    EXPECT_TRUE(world.editor->Document().Dirty());
    EXPECT_TRUE(world.editor->Messages().Contains("bad.json: is not valid JSON"));
}

TEST(EditorFiles, AMissingFileStartsANewListSavedThere) {
    // nullopt means that no file exists at the path; the editor still remembers the path, and the
    // save below creates the file.
    EditorWorld world(std::nullopt, 1, "/bin/false");
    EXPECT_TRUE(world.editor->Messages().Contains("does not exist yet"));
    EXPECT_EQ(world.editor->Verdict().Word(), "winnable") << "the new level is a playable start";
    EXPECT_TRUE(world.editor->Save()) << "nothing to lose, so no second save is needed";
    LevelListLoadResult saved = LevelListLoader::LoadFile(world.file.string());
    ASSERT_TRUE(saved.Ok());
    EXPECT_TRUE(LevelQuery::Same(saved.levels[0], LevelEditor::NewLevelTemplate()));
}

TEST(EditorFiles, ReloadingDropsUnsavedChangesOnlyWhenAskedTwice) {
    EditorWorld world({Winnable()});
    world.editor->ExecuteAt({EditorCommand::Erase}, 0, 0);
    world.editor->Execute({EditorCommand::Reload});
    // The first Reload only asks, so the erased passenger is still missing: 5 of 6. The second
    // reads the file again and brings back all 6.
    EXPECT_EQ(world.Record().personList.size(), 5u);
    world.editor->Execute({EditorCommand::Reload});
    EXPECT_EQ(world.Record().personList.size(), 6u);
    EXPECT_FALSE(world.editor->Document().Dirty());
}

TEST(EditorVerdict, FollowsEveryChange) {
    // Level 2, away from the rules only the first level has.
    EditorWorld world({Winnable(), Winnable()}, 2);
    EXPECT_EQ(world.editor->Verdict().Word(), "winnable");
    // Two cars of three seats take the six passengers, and the shortest win has one entry for
    // each.
    EXPECT_EQ(world.editor->Verdict().solution.shortestWin.size(), 6u);
    // One passenger short of filling the green car.
    world.editor->ExecuteAt({EditorCommand::CloseCell}, 1, 0);
    EXPECT_EQ(world.editor->Verdict().Word(), "unwinnable");
    // Closing (1, 0) removes one of three LightGreen passengers, so 2 are left for a car that
    // needs 3. The level is unwinnable, yet its record is still valid, which is why this is a
    // content warning and not a record fault.
    ASSERT_EQ(world.editor->Verdict().contentWarnings.size(), 1u);
    EXPECT_NE(world.editor->Verdict().contentWarnings[0].find("LightGreen has 2 passengers"),
              std::string::npos);
    world.editor->Execute({EditorCommand::Undo});
    EXPECT_EQ(world.editor->Verdict().Word(), "winnable");
    EXPECT_TRUE(world.editor->Verdict().contentWarnings.empty());
}

TEST(EditorVerdict, AFaultyRecordShowsTheValidatorsMessagesAndIsNotSolved) {
    EditorWorld world({Winnable()});
    // The spawner's building would stand outside the board.
    world.editor->ExecuteAt({EditorCommand::ToggleOpen}, 1, 1);
    ASSERT_EQ(LevelQuery::KindAt(world.Record(), 1, 1), NodeType::Spawner);
    // Execute names no cell and so works at the cursor, which ExecuteAt left on (1, 1), the new
    // spawner.
    world.editor->Execute({EditorCommand::Erase});
    for (int i = 0; i < 3; ++i) {
        world.editor->Execute({EditorCommand::RotateSpawner});
    }
    const LevelVerdict& verdict = world.editor->Verdict();
    EXPECT_EQ(verdict.Word(), "faulty");
    ASSERT_FALSE(verdict.recordFaults.empty());
    EXPECT_NE(verdict.recordFaults[0].find("spawnerNodesList[0]"), std::string::npos);
    // Solving needs a valid record, so a fault in it keeps the solver from running at all.
    EXPECT_EQ(verdict.solver, LevelVerdict::Solver::NotRun);
}

TEST(EditorPanelsView, ShowTheVerdictTheCellAndTheConsole) {
    EditorWorld world({Winnable(), Winnable()}, 2);
    engine::UISystem ui;
    EditorKeymap keymap;
    EditorPanels panels(ui, *world.editor, keymap);
    world.editor->ExecuteAt({EditorCommand::CloseCell}, 1, 0);
    // ExecuteAt left the cursor on (1, 0), so one step right puts it on (1, 1), the cell whose
    // text is checked below.
    world.editor->Execute({EditorCommand::MoveCursor, static_cast<int>(Direction::Right)});
    panels.Refresh();
    EXPECT_EQ(panels.VerdictHeadline(), "Cannot be won without powerups");
    EXPECT_NE(panels.VerdictDetails().find("LightGreen has 2 passengers"), std::string::npos);
    EXPECT_NE(panels.CellText().find("(1, 1)  Open"), std::string::npos);
    EXPECT_NE(panels.CellText().find("Passenger: LightGreen"), std::string::npos);
    EXPECT_NE(panels.ConsoleText().find("Make (1, 0) Closed"), std::string::npos);
    EXPECT_NE(panels.TitleText().find("● unsaved"), std::string::npos);
    // The count reads as passengers present over seats to fill: 2 remain after the closing, for
    // one car of 3.
    EXPECT_NE(panels.LevelText().find("LightGreen  2 / 3"), std::string::npos);
    EXPECT_EQ(panels.CarChips(), 2u);
    EXPECT_FALSE(panels.HelpVisible());
    world.editor->Execute({EditorCommand::ToggleHelp});
    // The panels are refreshed by hand after each round of commands, before their state is read.
    panels.Refresh();
    EXPECT_TRUE(panels.HelpVisible());
}

}  // namespace
