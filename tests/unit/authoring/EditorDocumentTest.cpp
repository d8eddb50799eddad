/*
 * Tests the editor's commands that act on the whole document: writing the tool's grid into the
 * level, undo and redo, adding and deleting levels, and quitting. Do sends a command without a
 * cell, while ExecuteAt names one. Settle is awaited where a check needs the rebuilt scene; checks
 * on the document alone follow the command directly. Several commands act only on a second press,
 * and the tests pin down what that second press may follow.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/authoring/LevelListWriter.h"
#include "game/authoring/LevelQuery.h"
#include "tests/unit/authoring/EditorWorld.h"

namespace {

LevelConfig Winnable() {
    return LevelText::Level({"RRR", "GGG"}, {ColorName::PastelRed, ColorName::LightGreen});
}

// The spawner at (1, 0) faces Down, so its building stands on (2, 0), which the layout gives as
// plain floor. The write test relies on that difference.
LevelConfig WithSpawner() {
    return LevelText::Level(
        {"R.R", "S.#", ".GG"}, {ColorName::PastelRed, ColorName::LightGreen},
        {SpawnerNode(1, 0, Direction::Down, {ColorName::PastelRed, ColorName::LightGreen})});
}

// The argument's meaning depends on the command: a step for StepLevel, a Direction for MoveCursor.
// Commands without one ignore the default 0.
void Do(EditorWorld& world, EditorCommand command, int argument = 0) {
    world.editor->Execute({command, argument});
}

TEST(EditorWrite, TwoPressesWriteTheGridIntoTheLevelAsOneUndoStep) {
    EditorWorld world({WithSpawner()});
    engine::LogCapture log;
    Do(world, EditorCommand::WriteToLevelConfig);
    world.Frames(1);
    EXPECT_TRUE(log.Contains("Press again to confirm write"));
    // The first press only asks, so it must not leave an undo step.
    EXPECT_EQ(world.editor->Document().History().UndoCount(), 0u);
    Do(world, EditorCommand::WriteToLevelConfig);
    ASSERT_TRUE(world.Settle());
    EXPECT_TRUE(log.Contains("Done Writing"));
    // The scenery marked the building cell, which is written as code 0.
    EXPECT_EQ(world.Record().CharAt(2, 0), u'\0');
    EXPECT_EQ(world.editor->Document().History().UndoCount(), 1u);
    EXPECT_TRUE(world.editor->Document().Dirty());
    // One Undo takes back the whole write: (2, 0) is 'O' again and the document matches its saved
    // state.
    Do(world, EditorCommand::Undo);
    EXPECT_EQ(world.Record().CharAt(2, 0), u'O');
    EXPECT_FALSE(world.editor->Document().Dirty());
}

TEST(EditorWrite, AnotherEditBetweenThePressesStartsOver) {
    EditorWorld world({WithSpawner()});
    Do(world, EditorCommand::WriteToLevelConfig);
    world.editor->ExecuteAt({EditorCommand::PaintColor, 4}, 0, 1);
    ASSERT_TRUE(world.Settle());
    // The paint came between the presses, so this counts as a first press again: it asks and
    // writes nothing, and the tool is left waiting.
    Do(world, EditorCommand::WriteToLevelConfig);
    world.Frames(1);
    EXPECT_EQ(world.editor->Document().History().UndoCount(), 1u) << "only the paint";
    EXPECT_TRUE(world.Tool().IsWaitingForWriteConfirmation());
}

TEST(EditorUndo, UndoAndRedoWalkThroughTheEdits) {
    EditorWorld world({Winnable()});
    world.editor->ExecuteAt({EditorCommand::CloseCell}, 0, 0);
    ASSERT_TRUE(world.Settle());
    world.editor->ExecuteAt({EditorCommand::PaintColor, 5}, 1, 1);
    ASSERT_TRUE(world.Settle());
    EXPECT_EQ(LevelQuery::KindAt(world.Record(), 0, 0), NodeType::Closed);
    // Undoes the later edit, the paint on (1, 1); the next Undo reopens (0, 0). The record and the
    // grid are both checked, because the grid follows only once the scene is rebuilt.
    Do(world, EditorCommand::Undo);
    ASSERT_TRUE(world.Settle());
    EXPECT_EQ(world.Record().personList[4].personColorName, ColorName::LightGreen);
    EXPECT_EQ(world.ToolGrid().GetNode(1, 1)->GetColor(), ColorName::LightGreen);
    Do(world, EditorCommand::Undo);
    ASSERT_TRUE(world.Settle());
    EXPECT_TRUE(LevelQuery::Same(world.Record(), Winnable()));
    EXPECT_FALSE(world.editor->Document().Dirty());
    EXPECT_EQ(world.ToolGrid().GetNodeType(0, 0), NodeType::Open);
    Do(world, EditorCommand::Redo);
    ASSERT_TRUE(world.Settle());
    EXPECT_EQ(world.ToolGrid().GetNodeType(0, 0), NodeType::Closed);
    EXPECT_TRUE(world.editor->Messages().Contains("Redid: Make (0, 0) Closed"));
    // Two edits were undone and one redone, so the first of these applies the paint again and the
    // second finds nothing left.
    Do(world, EditorCommand::Redo);
    Do(world, EditorCommand::Redo);
    EXPECT_TRUE(world.editor->Messages().Contains("Nothing to redo"));
}

TEST(EditorUndo, UndoShowsTheLevelTheEditWasMadeOn) {
    EditorWorld world({Winnable(), Winnable(), Winnable()});
    Do(world, EditorCommand::StepLevel, 1);
    world.editor->ExecuteAt({EditorCommand::Erase}, 0, 0);
    Do(world, EditorCommand::StepLevel, 1);
    ASSERT_EQ(world.editor->LevelNumber(), 3u);
    // The erase was made on level 2 while level 3 is shown now. Undo has to switch back, or the
    // designer would not see what changed; the passenger's return brings the count to 6 again.
    Do(world, EditorCommand::Undo);
    EXPECT_EQ(world.editor->LevelNumber(), 2u);
    EXPECT_EQ(world.Record().personList.size(), 6u);
}

TEST(EditorLevels, NewAndDeleteLevelsAreEditsToo) {
    EditorWorld world({Winnable(), WithSpawner()});
    Do(world, EditorCommand::NewLevel);
    EXPECT_EQ(world.editor->Document().LevelCount(), 3u);
    // The new level goes in right after the one shown, so it becomes level 2 and pushes the
    // spawner level to 3. Deleting it brings the spawner level back to number 2.
    EXPECT_EQ(world.editor->LevelNumber(), 2u);
    Do(world, EditorCommand::DeleteLevel);
    EXPECT_EQ(world.editor->Document().LevelCount(), 3u) << "the first press only asks";
    Do(world, EditorCommand::DeleteLevel);
    EXPECT_EQ(world.editor->Document().LevelCount(), 2u);
    EXPECT_TRUE(LevelQuery::Same(world.Record(), WithSpawner()));
    // The first Undo brings the deleted level back and the second takes the added one out, which
    // is the state the document started in.
    Do(world, EditorCommand::Undo);
    Do(world, EditorCommand::Undo);
    EXPECT_EQ(world.editor->Document().LevelCount(), 2u);
    EXPECT_FALSE(world.editor->Document().Dirty());
}

TEST(EditorLevels, AnyOtherCommandCancelsAPendingConfirmation) {
    EditorWorld world({Winnable(), WithSpawner()});
    Do(world, EditorCommand::DeleteLevel);
    ASSERT_EQ(world.editor->PendingConfirmation(), EditorCommand::DeleteLevel);
    Do(world, EditorCommand::MoveCursor, static_cast<int>(Direction::Down));
    // The cursor move dropped the pending question, so this press asks anew and both levels
    // remain.
    Do(world, EditorCommand::DeleteLevel);
    EXPECT_EQ(world.editor->Document().LevelCount(), 2u);
    // Dismiss withdraws the question without doing what it asked about.
    Do(world, EditorCommand::Dismiss);
    EXPECT_FALSE(world.editor->PendingConfirmation());
}

TEST(EditorQuit, WithNothingToLoseOneQuitIsEnough) {
    EditorWorld world({Winnable()});
    Do(world, EditorCommand::Quit);
    EXPECT_TRUE(world.editor->QuitRequested());
}

TEST(EditorQuit, UnsavedChangesNeedASecondQuit) {
    EditorWorld world({Winnable()});
    world.editor->ExecuteAt({EditorCommand::Erase}, 0, 0);
    // The erase left the document dirty, so the first Quit only warns; the second, with no command
    // between, goes through.
    Do(world, EditorCommand::Quit);
    EXPECT_FALSE(world.editor->QuitRequested());
    EXPECT_TRUE(world.editor->Messages().Contains("unsaved changes"));
    Do(world, EditorCommand::Quit);
    EXPECT_TRUE(world.editor->QuitRequested());
}

}  // namespace
