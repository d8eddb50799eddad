/*
 * Tries out passengers inside the editor: the fourth mouse button or the SendPerson command sends
 * a cell's passenger to the waiting line, provided it has a way out and a slot is open. The tests
 * drive an EditorWorld and read the outcome from the grid, the line, the gizmos, the log and the
 * record. Sending changes the scene but not the document, whereas an edit builds the scene again
 * and has to be settled before it is read. The last tests cover the view aids: tutorial markers,
 * the cursor and labels that can be hidden.
 */
#include <gtest/gtest.h>

#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "game/authoring/AuthoringGizmos.h"
#include "game/authoring/GridDebugLabels.h"
#include "game/board/Person.h"
#include "game/board/WaitingLine.h"
#include "tests/unit/authoring/EditorWorld.h"

namespace {

// The values stand for left, right, fourth, control and shift, in that order.
constexpr EditorWorld::Click Fourth{false, false, true, false, false};

// Looked up afresh on each call, because an edit rebuilds the scene and a reference kept from
// before could point to a line that is gone. The scene must hold a line, as the result is
// dereferenced unchecked.
WaitingLine& Line() {
    return *engine::FindObjectOfType<WaitingLine>();
}

TEST(EditorTrySend, AFreePassengerWalksOffAndItsPathShowsAsSpheres) {
    EditorWorld world({LevelText::Level({"...", ".#.", "R.."}, {ColorName::PastelRed})});
    world.Press(2, 0, Fourth);
    GridNode* cell = world.ToolGrid().GetNode(2, 0);
    EXPECT_FALSE(cell->IsOccupied());
    EXPECT_EQ(Line().GetCurrentUsedNodeCount(), 1);
    // The closed cell at (1, 1) leaves column 0 free. The path omits the start cell (2, 0) and
    // ends in the exit row, so (1, 0) and (0, 0) are the two nodes.
    ASSERT_EQ(world.Tool().GetGizmoListNodes().size(), 2u);
    EXPECT_EQ(world.Tool().GetGizmoListNodes()[0]->GetIndexTuple(), (IntTuple{1, 0}));
    EXPECT_EQ(world.Tool().GetGizmoListNodes()[1]->GetIndexTuple(), (IntTuple{0, 0}));
    world.Frames(1);
    EXPECT_EQ(engine::FindObjectOfType<AuthoringGizmos>()->PathSpheresShown(), 2u);
    // Trying a level is not editing it.
    EXPECT_FALSE(world.editor->Document().Dirty());
    // The passenger has left the grid, yet the record still lists it.
    EXPECT_EQ(world.Record().personList.size(), 1u);
}

TEST(EditorTrySend, TheKeyEquivalentSendsTheCursorCell) {
    EditorWorld world({LevelText::Level({"R.."}, {ColorName::PastelRed})});
    world.editor->ExecuteAt({EditorCommand::SendPerson}, 0, 0);
    EXPECT_FALSE(world.ToolGrid().GetNode(0, 0)->IsOccupied());
    EXPECT_EQ(Line().GetCurrentUsedNodeCount(), 1);
    // From the exit row there is no path to show.
    EXPECT_TRUE(world.Tool().GetGizmoListNodes().empty());
}

TEST(EditorTrySend, ABlockedPassengerShakesAndStaysOnItsCell) {
    EditorWorld world({LevelText::Level({"RG", "B#"}, {ColorName::PastelRed})});
    engine::LogCapture log;
    // The passenger at (1, 0) has another one above it, a closed cell to its right and the board's
    // edge on the other two sides.
    world.Press(1, 0, Fourth);
    GridNode* cell = world.ToolGrid().GetNode(1, 0);
    ASSERT_NE(cell->GetPerson(), nullptr);
    EXPECT_EQ(cell->GetColor(), ColorName::SkyBlue);
    EXPECT_TRUE(cell->GetPerson()->GetShakeTween().IsActive());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "The passenger at (1, 0) cannot be sent: it has no way out"));
    EXPECT_EQ(Line().GetCurrentUsedNodeCount(), 0);
}

TEST(EditorTrySend, WithEverySlotTakenThePassengerStays) {
    // Nobody boards: no car has their colour.
    EditorWorld world({LevelText::Level({"WWWWWW", "RRR..."}, {ColorName::PastelRed})});
    engine::LogCapture log;
    const int slots = Line().GetActiveNodeCount();
    // Row 0 holds six passengers, so one is left over only if the line has fewer than six slots.
    // With five slots, for example, columns 0 to 4 are sent and column 5 is refused.
    ASSERT_LT(slots, 6);
    for (int c = 0; c < slots; ++c) {
        world.Press(0, c, Fourth);
    }
    EXPECT_TRUE(Line().IsFull());
    world.Press(0, slots, Fourth);
    GridNode* cell = world.ToolGrid().GetNode(0, slots);
    EXPECT_NE(cell->GetPerson(), nullptr);
    EXPECT_EQ(cell->GetColor(), ColorName::White);
    EXPECT_TRUE(log.Contains("cannot be sent: the waiting line has no open slot"));
}

TEST(EditorTrySend, ASpawnerSendsItsFrontPassengerAndTheNextStepsOut) {
    EditorWorld world({LevelText::Level(
        {"S.", ".."}, {ColorName::PastelRed},
        {SpawnerNode(0, 0, Direction::Down, {ColorName::Yellow, ColorName::Orange})})});
    // Yellow stands in the cell and Orange waits in the queue. Sending Yellow brings Orange into
    // the cell and leaves the queue empty, hence the count of 0.
    world.Press(0, 0, Fourth);
    GridNode* cell = world.ToolGrid().GetNode(0, 0);
    EXPECT_EQ(cell->GetColor(), ColorName::Orange);
    EXPECT_NE(cell->GetPerson(), nullptr) << "the next passenger stands in the cell at once";
    EXPECT_EQ(cell->GetQueueCount(), 0);
}

TEST(EditorTrySend, EditingTheLevelStartsTheTrialAfresh) {
    EditorWorld world({LevelText::Level({"R..", "..."}, {ColorName::PastelRed})});
    world.Press(0, 0, Fourth);
    ASSERT_EQ(Line().GetCurrentUsedNodeCount(), 1);
    // The edit touches (1, 2) and not the emptied cell, so the passenger's return to (0, 0) shows
    // that the scene was built again from the document.
    world.editor->ExecuteAt({EditorCommand::PaintColor, static_cast<int>(ColorName::Orange)}, 1, 2);
    ASSERT_TRUE(world.Settle());
    EXPECT_EQ(Line().GetCurrentUsedNodeCount(), 0);
    EXPECT_NE(world.ToolGrid().GetNode(0, 0)->GetPerson(), nullptr);
    EXPECT_NE(world.ToolGrid().GetNode(1, 2)->GetPerson(), nullptr);
}

}  // namespace

namespace {

TEST(EditorView, TutorialPassengersAndTheCursorAreMarked) {
    LevelConfig level =
        LevelText::Level({"RRR", "GGG"}, {ColorName::PastelRed, ColorName::LightGreen});
    level.personList[0].isTutorialRequirement = true;
    level.personList[2].isTutorialRequirement = true;
    EditorWorld world({level});
    world.editor->SetCursor(1, 2);
    world.Frames(1);
    const AuthoringGizmos* gizmos = engine::FindObjectOfType<AuthoringGizmos>();
    ASSERT_NE(gizmos, nullptr);
    EXPECT_EQ(gizmos->TutorialMarkersShown(), 2u);
    // The marker sits at the centre of cell (1, 2): x is 2 + 0.5 and z is -(1 + 0.5), since rows
    // run towards negative z.
    EXPECT_FLOAT_EQ(gizmos->CursorPosition().x, 2.5f);
    EXPECT_FLOAT_EQ(gizmos->CursorPosition().z, -1.5f);
    // The passenger at (0, 1) is not marked yet, so the toggle raises the count from two to three.
    world.editor->ExecuteAt({EditorCommand::ToggleTutorial}, 0, 1);
    ASSERT_TRUE(world.Settle());
    world.Frames(1);
    // Searched for again instead of using the earlier pointer, which may not outlive the rebuilt
    // scene.
    EXPECT_EQ(engine::FindObjectOfType<AuthoringGizmos>()->TutorialMarkersShown(), 3u);
}

TEST(EditorView, TheLabelsCanBeHiddenAndShownAgain) {
    EditorWorld world({LevelText::Level({"R.."}, {ColorName::PastelRed})});
    ASSERT_NE(GridDebugLabels::Current(), nullptr);
    world.editor->Execute({EditorCommand::ToggleLabels});
    ASSERT_TRUE(world.Settle());
    EXPECT_FALSE(world.editor->LabelsShown());
    // While the labels are hidden there is no current label object at all, so code that reads it
    // has to allow for null.
    EXPECT_EQ(GridDebugLabels::Current(), nullptr);
    world.editor->Execute({EditorCommand::ToggleLabels});
    ASSERT_TRUE(world.Settle());
    ASSERT_NE(GridDebugLabels::Current(), nullptr);
    EXPECT_EQ(GridDebugLabels::Current()->LabelAt(0, 0)->text(), "Open");
    EXPECT_FALSE(world.editor->Document().Dirty()) << "a view setting is no edit";
}

}  // namespace
