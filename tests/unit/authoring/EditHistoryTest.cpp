/*
 * Tests undo at two levels: EditHistory on its own, and LevelDocument, which keeps such a history
 * for a list of levels. The history tests record states that differ only in their row count, so
 * Rows tells which one is present. The document tests pass edits as callables whose EditResult
 * reports a change, then watch the undo count, the dirty flag, the level shown and the revision.
 */
#include <gtest/gtest.h>

#include "game/authoring/EditHistory.h"
#include "game/authoring/LevelDocument.h"
#include "tests/unit/authoring/EditorWorld.h"

namespace {

// The braces fill a list of one level and the index of the level shown, 0.
DocumentState StateWithRows(int rows) {
    LevelConfig config;
    config.rowCount = rows;
    return {{config}, 0};
}

int Rows(const EditHistory& history) {
    return history.Present().levels[0].rowCount;
}

TEST(EditHistory, UndoAndRedoStepThroughTheStates) {
    EditHistory history;
    history.Reset(StateWithRows(1));
    history.Record("two", StateWithRows(2));
    history.Record("three", StateWithRows(3));
    EXPECT_EQ(history.UndoLabel(), "three");
    EXPECT_TRUE(history.Undo());
    EXPECT_EQ(Rows(history), 2);
    EXPECT_EQ(history.RedoLabel(), "three");
    EXPECT_TRUE(history.Undo());
    // State 1 came from Reset, so nothing lies before it: this Undo returns false and leaves the
    // present at 1.
    EXPECT_FALSE(history.Undo());
    EXPECT_EQ(Rows(history), 1);
    EXPECT_TRUE(history.Redo());
    EXPECT_EQ(Rows(history), 2);
    // A new edit forgets what was undone.
    history.Record("four", StateWithRows(4));
    EXPECT_FALSE(history.CanRedo());
    // The steps back lead to 2 and then 1; state 3 was dropped when "four" was recorded.
    EXPECT_EQ(history.UndoCount(), 2u);
    EXPECT_TRUE(history.Undo());
    EXPECT_EQ(Rows(history), 2);
}

TEST(EditHistory, StatesKeepTheirIdsAcrossUndo) {
    EditHistory history;
    history.Reset(StateWithRows(1));
    const auto first = history.PresentId();
    history.Record("two", StateWithRows(2));
    const auto second = history.PresentId();
    EXPECT_NE(first, second);
    history.Undo();
    EXPECT_EQ(history.PresentId(), first);
    history.Redo();
    EXPECT_EQ(history.PresentId(), second);
}

TEST(EditHistory, BeyondTheLimitTheOldestStatesGo) {
    EditHistory history(3);
    history.Reset(StateWithRows(0));
    for (int rows = 1; rows <= 10; ++rows) {
        history.Record("edit", StateWithRows(rows));
    }
    // The limit counts the steps back, not the present state. After ten edits 7, 8 and 9 remain
    // behind the present 10, so undoing until it fails ends at 7.
    EXPECT_EQ(history.UndoCount(), 3u);
    while (history.Undo()) {
    }
    EXPECT_EQ(Rows(history), 7);
}

LevelConfig Small() {
    return LevelText::Level({"RRR"}, {ColorName::PastelRed});
}

TEST(LevelDocument, OnlyEditsThatChangeSomethingBecomeSteps) {
    LevelDocument document;
    document.Reset({Small()}, "levels.json");
    const EditResult same =
        document.EditCurrent("nothing", [](LevelConfig&) { return EditResult::Unchanged("why"); });
    EXPECT_FALSE(same.changed);
    EXPECT_EQ(document.History().UndoCount(), 0u);
    EXPECT_FALSE(document.Dirty());
    document.EditCurrent("rows", [](LevelConfig& c) {
        c.rowCount = 2;
        return EditResult::Changed();
    });
    EXPECT_TRUE(document.Dirty());
    EXPECT_EQ(document.Current().rowCount, 2);
}

TEST(LevelDocument, DirtyMeansAwayFromTheSavedState) {
    LevelDocument document;
    document.Reset({Small()}, "levels.json");
    auto grow = [](LevelConfig& c) {
        c.rowCount += 1;
        return EditResult::Changed();
    };
    document.EditCurrent("grow", grow);
    document.MarkSaved();
    EXPECT_FALSE(document.Dirty());
    document.Undo();
    EXPECT_TRUE(document.Dirty()) << "the saved file has the edit";
    document.Redo();
    EXPECT_FALSE(document.Dirty());
    // This goes back to before the saved edit and records an equal one. Equal levels still make a
    // new state, so comparing contents would give the wrong answer here.
    document.Undo();
    document.EditCurrent("grow", grow);
    EXPECT_TRUE(document.Dirty()) << "the same rows, but another edit than the one saved";
}

TEST(LevelDocument, ListEditsKeepALevelAndChooseTheOneShown) {
    LevelDocument document;
    document.Reset({Small(), Small()}, "levels.json");
    // The callable empties the list and reports Changed, yet the document refuses the result:
    // changed comes back false and both levels stay.
    EditResult removeAll = document.EditList("clear", [](DocumentState& state) {
        state.levels.clear();
        return EditResult::Changed();
    });
    EXPECT_FALSE(removeAll.changed);
    EXPECT_EQ(document.LevelCount(), 2u);
    document.EditList("add", [](DocumentState& state) {
        state.levels.push_back(Small());
        state.current = 2;
        return EditResult::Changed();
    });
    EXPECT_EQ(document.CurrentIndex(), 2u);
    document.Undo();
    EXPECT_EQ(document.LevelCount(), 2u);
    // The undone edit had touched index 2, but the list is back to indexes 0 and 1, so 1 is shown.
    EXPECT_EQ(document.CurrentIndex(), 1u) << "the touched level, kept within the list";
}

TEST(LevelDocument, EveryChangeOfTheShownLevelCounts) {
    LevelDocument document;
    document.Reset({Small(), Small()}, "levels.json");
    auto revision = document.Revision();
    EXPECT_TRUE(document.SelectLevel(1));
    EXPECT_GT(document.Revision(), revision);
    revision = document.Revision();
    // Selecting the level already shown succeeds without a new revision, while index 2 lies past
    // the two levels and fails.
    EXPECT_TRUE(document.SelectLevel(1));
    EXPECT_EQ(document.Revision(), revision);
    EXPECT_FALSE(document.SelectLevel(2));
}

}  // namespace
