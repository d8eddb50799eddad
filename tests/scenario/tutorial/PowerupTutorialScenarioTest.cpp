/*
 * Plays the powerup tutorials through a whole FlowWorld: stored prefs put the player at a gate
 * level, the play button starts it, and taps on buttons and cells drive the tutorial. Open takes a
 * test as far as Stage::WaitingForButton; from there the test taps, waits for a stage or step, and
 * compares stored flags, stock, texts and the board. The waits run frames up to a limit, so a
 * tutorial that gets stuck fails the test instead of hanging it. When a flag is stored differs
 * between the powerups, and the tests pin that moment down.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/ui/TapFilter.h"
#include "game/board/InteractionState.h"
#include "game/flow/Powerup.h"
#include "game/input/PlayerInputHandler.h"
#include "game/ui/PowerupButton.h"
#include "tests/scenario/tutorial/TutorialFixtures.h"

using namespace TutorialFixtures;

namespace {

using Stage = PowerupTutorial::Stage;

// A player who reaches the powerup's gate level from the menu: every level before it won,
// earlier tutorials done, and Slots stocked (so a press on it would do something).
std::vector<LevelConfig> UpToGate(int gate, const LevelConfig& gateLevel) {
    // Gate 10 gives nine easy levels at indexes 0 to 8 and the gate level at index 9, the same
    // index ReachedGate stores in LevelIndex. gate must be at least 1, since gate - 1 becomes an
    // unsigned size.
    std::vector<LevelConfig> levels(static_cast<std::size_t>(gate - 1), FlowWorld::Easy('R'));
    levels.push_back(gateLevel);
    return levels;
}

std::function<void()> ReachedGate(int gate, std::vector<std::string> done) {
    // Captured by copy because the function runs after ReachedGate has returned.
    return [gate, done] {
        engine::Prefs::Current().SetInt("LevelIndex", gate - 1);
        engine::Prefs::Current().SetInt("Level01_TutorialComplete", 1);
        for (const std::string& key : done) {
            engine::Prefs::Current().SetInt(key, 1);
        }
    };
}

class PowerupTutorialTest : public ::testing::Test {
protected:
    // Returns void because the ASSERT_ macros need that of the function they stand in.
    void Open(int gate, const LevelConfig& level, std::vector<std::string> done,
              const std::function<void()>& more = {}) {
        const std::function<void()> reached = ReachedGate(gate, std::move(done));
        // reached and more are captured by reference, so this callback is valid only while Open
        // runs. more comes last and can add to or replace what the gate stored.
        world = std::make_unique<FlowWorld>(UpToGate(gate, level), [&] {
            reached();
            if (more) {
                more();
            }
        });
        ASSERT_GT(world->FramesUntil([&] { return world->game().HasCompletedInitialization(); }),
                  0);
        world->ui()->Menu_OnPlayButton();
        ASSERT_TRUE(world->UntilPlayable()) << world->Count("play");

        ASSERT_TRUE(UntilStage(Stage::WaitingForButton));
    }
    const PowerupTutorial& tutorial() { return Tutorial(*world).GetPowerupTutorial(); }
    // The present stage is tested first, so one already reached passes without running a frame.
    // The default limit of 900 frames is 15 seconds at 60 frames a second.
    bool UntilStage(Stage stage, int limit = 900) {
        return tutorial().GetStage() == stage ||
               world->FramesUntil([&] { return tutorial().GetStage() == stage; }, limit) > 0;
    }
    bool UntilStep(int step, int limit = 900) {
        return tutorial().GetStep() == step ||
               world->FramesUntil([&] { return tutorial().GetStep() == step; }, limit) > 0;
    }
    // Reads the bounds anew on each call, so the result follows a hole that moves; index must be
    // that of an existing one.
    engine::Rect2D Hole(std::size_t index) {
        return Tutorial(*world).GetOverlay().unmaskRectTransforms[index]->ScreenBounds();
    }

    // Set by Open or by the test itself, and needed before any helper above is called.
    std::unique_ptr<FlowWorld> world;
};

// Red passengers the car takes and a blue one it does not, in the exit row.
LevelConfig PassLevel() {
    // Column 0 is a right pick for Pass and column 1, the blue one, a wrong pick; the tests tap
    // these cells by number.
    return LevelText::Level({"RBRR"}, {ColorName::PastelRed, ColorName::PastelRed});
}

TEST_F(PowerupTutorialTest, DuringThePassTutorialOnlyThePassButtonReacts) {
    Open(10, PassLevel(), {"Slots_Available"},
         [] { engine::Prefs::Current().SetInt("Slots_Count", 2); });
    const int slots = world->line()->GetActiveNodeCount();
    // With nothing in stock, the unchanged count further down would prove nothing.
    ASSERT_EQ(world->game().GetPowerupCount(Powerup::Slots), 2);
    const engine::Rect2D pass =
        world->ui()->GetPowerupButton(Powerup::Pass)->GetButtonElement()->ScreenBounds();
    EXPECT_TRUE(
        pass.Contains({Hole(0).x + Hole(0).width * 0.5f, Hole(0).y + Hole(0).height * 0.5f}))
        << "the hole sits on the Pass button";

    world->Tap(0, 0);
    // Half a second for a wrongly accepted tap to show its effect before the checks.
    world->Frames(30);
    EXPECT_EQ(world->line()->GetCurrentUsedNodeCount(), 0) << "the board took no tap";
    EXPECT_TRUE(world->level()->GetGrid()->GetNode(0, 0)->IsOccupied());
    // The tap has to report true; that the button ignored it is read from the unchanged line,
    // stock and stage.
    ASSERT_TRUE(world->TapUi("slotsButton"));
    world->Frames(30);
    EXPECT_EQ(world->line()->GetActiveNodeCount(), slots) << "the Slots button took no tap";
    EXPECT_EQ(world->game().GetPowerupCount(Powerup::Slots), 2);
    EXPECT_EQ(tutorial().GetStage(), Stage::WaitingForButton);

    ASSERT_TRUE(world->TapUi("passButton"));
    EXPECT_EQ(world->level()->GetInteractionState(), InteractionState::Powerup);
    EXPECT_EQ(tutorial().GetStage(), Stage::Explaining);
}

TEST_F(PowerupTutorialTest, PassTeachesTheRightColourAndStoresItsFlagWithTheTap) {
    Open(10, PassLevel(), {});
    ASSERT_TRUE(world->TapUi("passButton"));
    ASSERT_TRUE(UntilStage(Stage::WaitingForBoard));
    ASSERT_EQ(tutorial().GetStep(), 13);
    const TutorialSettings& settings = Tutorial(*world).GetSettings();
    // Kept to check that the same text comes back once the error feedback ends.
    const std::string instruction = tutorial().GetShownText();

    world->Tap(0, 1);
    EXPECT_EQ(tutorial().GetShownText(), settings.passErrorMessage);
    world->Frames(4);
    EXPECT_TRUE(tutorial().GetErrorFeedback().IsShaking());
    // Lands while the first shake is still running, so the error text has to hold through a
    // restart.
    world->Tap(0, 1);
    EXPECT_EQ(tutorial().GetShownText(), settings.passErrorMessage) << "restarted";
    world->FramesUntil([&] { return !tutorial().GetErrorFeedback().IsShaking(); }, 300);
    EXPECT_EQ(tutorial().GetShownText(), instruction);
    EXPECT_EQ(StoredFlag("Pass_TutorialComplete"), 0);
    // The stock of 2 has to survive both wrong taps; the right one below brings it to 1.
    EXPECT_EQ(world->game().GetPowerupCount(Powerup::Pass), 2) << "a wrong colour uses nothing";

    world->Tap(0, 0);
    // Checked directly after the tap, with no wait for a later step as in the Slots and Swap
    // tests.
    EXPECT_EQ(StoredFlag("Pass_TutorialComplete"), 1);
    EXPECT_EQ(world->game().GetPowerupCount(Powerup::Pass), 1);
    EXPECT_EQ(world->level()->GetInteractionState(), InteractionState::Gameplay);
    ASSERT_TRUE(UntilStage(Stage::Done, 1200));
    EXPECT_FALSE(Tutorial(*world).GetOverlay().tutorialPanel->activeInHierarchy());
}

TEST_F(PowerupTutorialTest, ACompletedPowerupTutorialDoesNotRunAgain) {
    // Built without Open, which would wait for Stage::WaitingForButton, a stage this test expects
    // not to come.
    world = std::make_unique<FlowWorld>(UpToGate(10, PassLevel()),
                                        ReachedGate(10, {"Pass_TutorialComplete"}));
    ASSERT_GT(world->FramesUntil([&] { return world->game().HasCompletedInitialization(); }), 0);
    world->ui()->Menu_OnPlayButton();
    ASSERT_TRUE(world->UntilPlayable());
    // Four seconds in which a tutorial that should stay away could still start.
    world->Frames(240);

    EXPECT_EQ(tutorial().GetStage(), Stage::Idle);
    EXPECT_FALSE(Tutorial(*world).GetOverlay().tutorialPanel->activeInHierarchy());
}

TEST_F(PowerupTutorialTest, SlotsFramesTheLongerLineThenStoresBeforeTheClosingText) {
    Open(25, FlowWorld::Easy('R'), {"Pass_TutorialComplete"});
    const int before = world->line()->GetActiveNodeCount();
    ASSERT_TRUE(world->TapUi("slotsButton"));
    EXPECT_EQ(world->line()->GetActiveNodeCount(), before + 3);
    ASSERT_TRUE(UntilStep(7));
    // The line's position is in world space and the hole's in screen space, so the camera converts
    // it before the two are compared; depth is dropped.
    const engine::Vector3 middle =
        world->game().GetPlayerInputHandler()->GetMainCamera()->WorldToScreenPoint(
            world->game().GetWaitingLinePosition());
    EXPECT_TRUE(Hole(0).Contains({middle.x, middle.y})) << "the hole frames the waiting line";
    EXPECT_EQ(world->line()->GetActiveNodeCount(), before + 3);

    ASSERT_TRUE(UntilStep(9));
    EXPECT_EQ(StoredFlag("Slots_TutorialComplete"), 0);
    // Taken as soon as step 9 is seen; frames run before this line would shorten the measured
    // span.
    const std::int64_t returning = FlowWorld::Now();
    ASSERT_TRUE(UntilStep(10));
    const TutorialSettings& settings = Tutorial(*world).GetSettings();
    // The hold, the return, and the frame in which the chained return starts moving.
    EXPECT_EQ(FlowWorld::Now() - returning,
              static_cast<int>(
                  (settings.stepHoldDuration + settings.maskTransitionDuration) * 60.0f + 0.5f) +
                  1);
    EXPECT_EQ(StoredFlag("Slots_TutorialComplete"), 1);
    EXPECT_EQ(tutorial().GetShownText(), settings.texts[1][3]);
    ASSERT_TRUE(UntilStage(Stage::Done, 1200));
}

TEST_F(PowerupTutorialTest, SwapNeedsBothPicksAndStoresOnceTheClosingTextIsIn) {
    Open(35, LevelText::Level({"RBR"}, {ColorName::PastelRed, ColorName::SkyBlue}),
         {"Pass_TutorialComplete", "Slots_TutorialComplete"});
    ASSERT_TRUE(world->TapUi("swapButton"));
    ASSERT_TRUE(UntilStage(Stage::WaitingForBoard));
    // Waits for the raycast filter to have its target before tapping the board; if none comes
    // within 120 frames, the test goes on and the next asserted step decides.
    world->FramesUntil(
        [&] { return Tutorial(*world).GetOverlay().unmasksRaycastFilter->target() != nullptr; },
        120);
    world->Tap(0, 0);
    ASSERT_TRUE(UntilStep(12));
    world->FramesUntil(
        [&] { return Tutorial(*world).GetOverlay().unmasksRaycastFilter->target() != nullptr; },
        120);
    EXPECT_EQ(tutorial().GetStage(), Stage::WaitingForBoard) << "one pick does not end it";
    EXPECT_EQ(StoredFlag("Swap_TutorialComplete"), 0);
    world->Tap(0, 1);
    ASSERT_TRUE(UntilStep(14));
    // Steps 14 and 15 bracket the moment of storing: still 0 at the first, 1 at the second.
    EXPECT_EQ(StoredFlag("Swap_TutorialComplete"), 0) << "not before the closing text is in";
    ASSERT_TRUE(UntilStep(15));
    EXPECT_EQ(StoredFlag("Swap_TutorialComplete"), 1);
    ASSERT_TRUE(UntilStage(Stage::Done, 1200));
    // This cell started red and (0, 1) blue, so blue here shows that the passengers changed
    // places.
    EXPECT_EQ(world->level()->GetGrid()->GetNode(0, 0)->GetColor(), ColorName::SkyBlue)
        << "the real swap ran underneath";
}

}  // namespace
