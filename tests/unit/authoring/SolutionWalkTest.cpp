/*
 * Plays the editor's walk through a level's shortest win, forwards and backwards, and checks the
 * board after each stage. Steps go in as key chords that EditorKeymap turns into commands; the
 * taps they ask for are carried out over later frames, so WalkSettles has to run before the board
 * is read. The number of taps made must agree with the passengers still standing. Edits end the
 * walk, while walking leaves the document unmodified.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Find.h"
#include "engine/core/Time.h"
#include "game/authoring/AuthoringGizmos.h"
#include "game/authoring/EditorKeymap.h"
#include "tests/unit/authoring/EditorWorld.h"

namespace {

// Two files of passengers under one wall, so the shortest win is easy to name.
LevelConfig TwoColours() {
    return LevelText::Level({"RG", "RG", "RG"}, {ColorName::PastelRed, ColorName::LightGreen});
}

// Entries of the grid's array may be null, so each is tested before it is asked for its passenger.
std::size_t Standing(const EditorWorld& world) {
    std::size_t count = 0;
    for (const auto& node : world.ToolGrid().GetArray()) {
        count += node && node->GetPerson() ? 1 : 0;
    }
    return count;
}

void Step(EditorWorld& world, const char* chord) {
    // Both results are dereferenced unchecked: the chord must parse and be bound in the default
    // keymap. In these tests "n" steps forward and "b" steps back.
    world.editor->Execute(*EditorKeymap().Find(*EditorKeymap::ParseChord(chord)));
}

// Frames until the taps asked for are made and the board is at rest.
bool WalkSettles(EditorWorld& world) {
    // A frame runs before the first check, so a step just asked for gets a chance to start. The
    // limit of 3000 frames turns a walk that never settles into a failure instead of a hang.
    for (int i = 0; i < 3000; ++i) {
        world.Frames(1);
        if (world.editor->SceneCurrent() && world.editor->Walk().Settled()) {
            return true;
        }
    }
    return false;
}

TEST(SolutionWalk, StepsForwardAndBackThroughTheShortestWinOnTheBoard) {
    EditorWorld world({TwoColours()});
    ASSERT_TRUE(world.editor->Verdict().Winnable());
    const std::vector<IntTuple> win = world.editor->Verdict().solution.shortestWin;
    // Six passengers and six taps: each tap of the win sends off one passenger, which the counts
    // below rely on.
    ASSERT_EQ(win.size(), 6u);
    ASSERT_EQ(Standing(world), 6u);

    // The second step is asked for without waiting for the first, so both must be remembered and
    // carried out in order.
    Step(world, "n");
    Step(world, "n");
    ASSERT_TRUE(WalkSettles(world));
    EXPECT_EQ(world.editor->Walk().Made(), 2u);
    EXPECT_EQ(Standing(world), 4u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(world.ToolGrid().GetNode(win[i].Item1, win[i].Item2)->GetPerson(), nullptr);
    }
    // The passenger to tap next is the cursor cell and carries the marker.
    EXPECT_EQ(world.editor->Cursor(), win[2]);
    const auto* gizmos = engine::FindObjectOfType<AuthoringGizmos>();
    ASSERT_NE(gizmos, nullptr);
    EXPECT_EQ(gizmos->NextTapMarkersShown(), 1u);

    Step(world, "b");
    ASSERT_TRUE(WalkSettles(world));
    // Going back from two taps to one returns the passenger of win[1], the last tap made, and five
    // stand again.
    EXPECT_EQ(world.editor->Walk().Made(), 1u);
    EXPECT_EQ(Standing(world), 5u);
    EXPECT_NE(world.ToolGrid().GetNode(win[1].Item1, win[1].Item2)->GetPerson(), nullptr);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << "the catching up is over";

    // One tap is already made, so only five of these eight steps can do anything. The three extra
    // ones must not carry the count past six.
    for (int i = 0; i < 8; ++i) {
        Step(world, "n");
    }
    ASSERT_TRUE(WalkSettles(world));
    EXPECT_EQ(world.editor->Walk().Made(), 6u);
    EXPECT_EQ(Standing(world), 0u);
    EXPECT_FALSE(world.editor->Walk().NextTap());
    EXPECT_TRUE(world.editor->Messages().Contains("6 of 6 taps made; the level is won"));
    // Walking is not editing.
    EXPECT_FALSE(world.editor->Document().Dirty());
}

TEST(SolutionWalk, AnEditEndsTheWalkAndAnUnwinnableLevelHasNone) {
    EditorWorld world({TwoColours()});
    Step(world, "n");
    ASSERT_TRUE(WalkSettles(world));
    ASSERT_TRUE(world.editor->Walk().Active());
    // Closing (2, 0) takes one PastelRed passenger off the board. The tap made during the walk
    // does not carry over, so 6 - 1 = 5 stand.
    world.editor->ExecuteAt({EditorCommand::CloseCell}, 2, 0);
    ASSERT_TRUE(world.Settle());
    EXPECT_FALSE(world.editor->Walk().Active());
    EXPECT_EQ(Standing(world), 5u) << "the board shows the edited level afresh";
    // The edited level has no win to follow. The step must leave the walk inactive and explain
    // itself in a message.
    Step(world, "n");
    world.Frames(2);
    EXPECT_FALSE(world.editor->Walk().Active());
    EXPECT_TRUE(world.editor->Messages().Contains("There is no shortest win to step through"));
}

}  // namespace
