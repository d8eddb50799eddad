/*
 * Plays the first-level tutorial as a new player would and checks the overlay, the pointing hand,
 * the feedback texts and the stored completion flag. A tap gives a right or wrong answer whose
 * message shakes; when the shake settles, the current instruction comes back. Right answers
 * shorten the list of marked passengers until the last one stores completion and opens normal
 * play, followed by two closing messages. Tests therefore wait for the shake to end before they
 * read an instruction.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/UISystem.h"
#include "game/board/InteractionState.h"
#include "game/qa/CellTapPoint.h"
#include "tests/scenario/tutorial/TutorialFixtures.h"

using namespace TutorialFixtures;

namespace {

constexpr int OneSecond = 60;

// Needs an exact match with one of the wordings. Tests ask for membership because they do not fix
// which wording of the group is shown.
bool InGroup(const StringGroup& group, const std::string& text) {
    for (const std::string& wording : group.group) {
        if (wording == text) {
            return true;
        }
    }
    return false;
}

// A new player on the first level, played until the first car stands at the platform; the
// overlay has faded in and the hand taps over the first passenger by then.
class FirstLevelTest : public ::testing::Test {
protected:
    FirstLevelTest() : world({FirstLevel(), FlowWorld::Easy('B')}) {
        // EXPECT is used because ASSERT cannot return from a constructor; after a failure here the
        // test body still runs.
        EXPECT_TRUE(world.UntilPlayable());
    }
    TutorialController& tutorial() { return Tutorial(world); }
    const TutorialSettings& settings() { return tutorial().GetSettings(); }
    // Frames until the feedback's shake has settled.
    void UntilSettled() {
        // Stops after five seconds at the latest and does not report it if the shake is still
        // running then.
        world.FramesUntil([this] { return !tutorial().GetFeedback().IsShaking(); }, 300);
    }
    // Plain pointers in list order, so lists can be compared directly. The first entry is the
    // passenger the hand points at.
    std::vector<Person*> Remaining() {
        std::vector<Person*> persons;
        for (const auto& person : tutorial().GetTutorialPersons()) {
            persons.push_back(person.get());
        }
        return persons;
    }

    FlowWorld world;
};

TEST_F(FirstLevelTest, TheOverlayOpensOverTheLastMarkedPassenger) {
    EXPECT_EQ(tutorial().GetStage(), TutorialController::Stage::Pointing);
    const TutorialOverlay& overlay = tutorial().GetOverlay();
    EXPECT_FLOAT_EQ(overlay.tutorialCanvasGroup->alpha(), 1.0f);
    EXPECT_TRUE(overlay.pointerParent->activeInHierarchy());
    EXPECT_EQ(Message(world), settings().firstInstruction);
    // The list is reversed: the hand first points at the passenger appended last.
    std::vector<Person*> expected{world.level()->GetGrid()->GetNode(0, 2)->GetPerson(),
                                  world.level()->GetGrid()->GetNode(0, 1)->GetPerson(),
                                  world.level()->GetGrid()->GetNode(0, 0)->GetPerson()};
    EXPECT_EQ(Remaining(), expected);
    EXPECT_EQ(tutorial().GetLastPerson(), expected[0]);
    const engine::Vector3 tip = overlay.pointerParent->position();
    const engine::Vector2 head = *CellTapPoint::Find(0, 2);
    // The hand only has to be near the passenger sideways, within 20 units, but its tip has to be
    // above the head.
    EXPECT_NEAR(tip.x, head.x, 20.0f) << "the fingertip stands over the passenger";
    EXPECT_GT(tip.y, head.y);
}

TEST(FirstLevelOpening, TheOverlayStartsHiddenAndTheHandTapsEveryTwoSeconds) {
    FlowWorld world({FirstLevel()});
    // Stops as soon as the tutorial takes up this level, before the overlay has had time to fade
    // in. The controller is tested for null first because it may not exist in the early frames.
    ASSERT_GT(world.FramesUntil([&] {
        return world.game().GetTutorialController() &&
               Tutorial(world).GetMode() == TutorialMode::Level01;
    }),
              0);
    const TutorialOverlay& overlay = Tutorial(world).GetOverlay();
    EXPECT_LT(overlay.tutorialCanvasGroup->alpha(), 0.1f);
    EXPECT_FALSE(overlay.pointerParent->activeInHierarchy());
    std::vector<std::int64_t> tapFrames;
    int taps = 0;
    world.FramesUntil(
        [&] {
            // The tap count is compared after each frame, so a frame number is kept just when the
            // count rises. Three taps give two gaps, each expected to be 120 frames.
            if (Tutorial(world).GetHandAnimator().GetTapCount() > taps) {
                taps = Tutorial(world).GetHandAnimator().GetTapCount();
                tapFrames.push_back(FlowWorld::Now());
            }
            return tapFrames.size() == 3;
        },
        900);
    ASSERT_EQ(tapFrames.size(), 3u);
    EXPECT_EQ(tapFrames[1] - tapFrames[0], 2 * OneSecond);
    EXPECT_EQ(tapFrames[2] - tapFrames[1], 2 * OneSecond);
}

TEST_F(FirstLevelTest, TheOverlayNeverTakesATapMeantForTheBoard) {
    // Covers the three marked passengers and also the empty, wrongly coloured and blocked cells,
    // since wrong taps must reach the board to be answered.
    for (auto [row, col] : {std::pair{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 1}}) {
        EXPECT_FALSE(engine::UISystem::Current().IsPointerOverUI(*CellTapPoint::Find(row, col)))
            << row << "," << col;
    }
}

TEST_F(FirstLevelTest, ThreeCorrectTapsWalkThroughTheInstructionsAndComplete) {
    const std::vector<std::string> instructions{"Now select the second one!",
                                                "Select the last one!"};
    // The list runs from column 2 down to column 0, so the third entry is the passenger in column
    // 0, the last one left after the loop.
    Person* third = Remaining()[2];
    for (int i = 0; i < 2; ++i) {
        // Read before the tap: the second entry becomes the first once the tapped passenger leaves
        // the list, and the hand should then move to it.
        Person* next = Remaining()[1];

        // Pass 0 taps column 2 and leaves two passengers, pass 1 taps column 1 and leaves one.
        world.Tap(0, 2 - i);
        EXPECT_EQ(Remaining().size(), static_cast<std::size_t>(2 - i));
        EXPECT_NE(std::find(settings().correctMessages.begin(), settings().correctMessages.end(),
                            Message(world)),
                  settings().correctMessages.end());
        UntilSettled();
        EXPECT_EQ(Message(world), instructions[static_cast<std::size_t>(i)]);
        // The hand has to travel to its new target first; once it taps again, the target can be
        // checked.
        world.FramesUntil([this] { return tutorial().IsTapAnimationRunning(); }, 120);
        EXPECT_EQ(tutorial().GetLastPerson(), next) << "the hand moved on";
    }
    ASSERT_EQ(Remaining(), std::vector<Person*>{third});
    EXPECT_EQ(StoredFlag("Level01_TutorialComplete"), 0);

    world.Tap(0, 0);
    // Completion is stored and normal play opens right at the last tap, without waiting for the
    // closing messages that follow.
    EXPECT_EQ(StoredFlag("Level01_TutorialComplete"), 1) << "stored in the frame of the tap";
    EXPECT_NE(Message(world), settings().aimMessage);
    EXPECT_EQ(world.level()->GetInteractionState(), InteractionState::Gameplay);
    EXPECT_FALSE(tutorial().GetOverlay().pointerParent->activeInHierarchy());
    const int toAim = world.FramesUntil([&] { return Message(world) == settings().aimMessage; });
    // The frame of the tap is the first of the 60, which leaves 59 to run here. The next message
    // follows after a full 120.
    EXPECT_EQ(toAim, OneSecond - 1) << "one second of real time, the tap's frame included";
    EXPECT_EQ(world.FramesUntil([&] { return Message(world) == settings().enjoyMessage; }),
              2 * OneSecond);
    EXPECT_GT(
        world.FramesUntil([&] { return tutorial().GetStage() == TutorialController::Stage::Done; }),
        OneSecond);
    EXPECT_FALSE(tutorial().GetOverlay().tutorialPanel->activeInHierarchy());
}

// Wrong taps: the reason's wording in red, nothing sent, nothing stored, the list untouched,
// then the instruction again.
struct WrongTap {
    // The label becomes part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* label;
    int row, col;
    // Index into the groups of incorrectMessages, and the code the controller must report.
    int code;
};

class WrongTapTest : public FirstLevelTest, public ::testing::WithParamInterface<WrongTap> {};

TEST_P(WrongTapTest, AnswersWithItsCodeAndChangesNoProgress) {
    const WrongTap tap = GetParam();
    const std::vector<Person*> before = Remaining();
    world.Tap(tap.row, tap.col);
    EXPECT_EQ(tutorial().GetLastFeedbackCode(), tap.code);
    EXPECT_TRUE(
        InGroup(settings().incorrectMessages[static_cast<std::size_t>(tap.code)], Message(world)))
        << Message(world);
    // The colour change takes time, so a few frames run before green is expected to have dropped
    // below full.
    world.Frames(3);
    const engine::Color flash = tutorial().GetOverlay().messageTMP->color();
    EXPECT_LT(flash.g, 1.0f) << "flashing towards red";
    EXPECT_EQ(Remaining(), before);
    EXPECT_EQ(world.line()->GetCurrentUsedNodeCount(), 0);
    EXPECT_EQ(world.level()->GetInteractionState(), InteractionState::Tutorial);
    // The wrong message is checked before this point, because the end of the shake puts the
    // instruction back in its place.
    UntilSettled();
    EXPECT_EQ(Message(world), settings().firstInstruction);
    EXPECT_EQ(StoredFlag("Level01_TutorialComplete"), 0);
}

// An empty cell and a tap outside the level share code 0; a wrong colour gives 2 and a blocked
// passenger 3.
INSTANTIATE_TEST_SUITE_P(Tutorial, WrongTapTest,
                         ::testing::Values(WrongTap{"EmptyCell", 0, 3, 0},
                                           WrongTap{"OffTheLevel", 0, 8, 0},
                                           WrongTap{"WrongColour", 0, 4, 2},
                                           WrongTap{"Blocked", 1, 1, 3}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(FirstLevelTest, ASecondWrongTapRestartsTheFeedbackFromTheInstruction) {
    world.Tap(0, 4);
    // Five frames in, the text is still shaking and can be away from its resting place when the
    // second tap comes.
    world.Frames(5);
    ASSERT_TRUE(tutorial().GetFeedback().IsShaking());
    const engine::Vector2 rest{0.0f, 0.0f};
    world.Tap(1, 1);
    EXPECT_EQ(tutorial().GetLastFeedbackCode(), 3);
    EXPECT_TRUE(InGroup(settings().incorrectMessages[3], Message(world)));
    UntilSettled();
    // The second shake must end at the true resting place, not at the offset where the first was
    // interrupted.
    EXPECT_EQ(tutorial().GetOverlay().messageTMP->anchoredPosition(), rest);
    EXPECT_EQ(Message(world), settings().firstInstruction);
}

TEST(FirstLevelOffTheList, AMatchingPassengerOffTheListCountsAsCorrectAndKeepsTheHand) {
    // Columns 1 to 3 are marked, so the red passenger in column 0 is a valid choice that is not on
    // the list. The hand starts over column 3, the last one marked.
    FlowWorld world({Marked({"RRRR"}, {ColorName::PastelRed}, {{0, 1}, {0, 2}, {0, 3}})});
    ASSERT_TRUE(world.UntilPlayable());
    TutorialController& tutorial = Tutorial(world);
    Person* target = tutorial.GetLastPerson();
    ASSERT_EQ(target, world.level()->GetGrid()->GetNode(0, 3)->GetPerson());
    world.Tap(0, 0);
    EXPECT_EQ(tutorial.GetTutorialPersons().size(), 3u) << "the list is unchanged";
    EXPECT_EQ(tutorial.GetLastPerson(), target) << "the hand stays";
    EXPECT_FALSE(tutorial.IsTapAnimationRunning()) << "and stops tapping";
    EXPECT_FALSE(tutorial.IsHandJumping());
    world.FramesUntil([&] { return !tutorial.GetFeedback().IsShaking(); }, 300);
    // The instruction moves on as after a listed passenger, although the list still has three
    // entries.
    EXPECT_EQ(Message(world), "Now select the second one!");
}

// The closing words stay even when the last tap comes while the previous feedback still
// shakes, whose end would otherwise put the last instruction back over them.
TEST(FirstLevelClosing, AShakeStillRunningNeverBringsTheInstructionBack) {
    FlowWorld world({FirstLevel(), FlowWorld::Easy('B')});
    ASSERT_TRUE(world.UntilPlayable());
    TutorialSettings slow = Tutorial(world).GetSettings();
    // 2.5 s are 150 frames, far longer than the 60 after which the first closing message is due,
    // so the shake is still running when that message appears.
    slow.punchDuration = 2.5f;
    Tutorial(world).SetSettings(slow);
    world.Tap(0, 2);
    world.Tap(0, 1);
    world.Frames(2);
    ASSERT_TRUE(Tutorial(world).GetFeedback().IsShaking());
    world.Tap(0, 0);
    ASSERT_EQ(StoredFlag("Level01_TutorialComplete"), 1);
    bool sawAim = false;
    // 180 frames cover the end of the shake as well as both closing messages, due about 59 and 179
    // frames after the last tap.
    for (int frame = 0; frame < 3 * OneSecond; ++frame) {
        world.Frames(1);
        const std::string message = Message(world);
        EXPECT_NE(message, "Select the last one!") << "frame " << frame;
        sawAim = sawAim || message == slow.aimMessage;
        // From the first closing message on, only that one or the second may be shown.
        if (sawAim && message != slow.enjoyMessage) {
            EXPECT_EQ(message, slow.aimMessage) << "frame " << frame;
        }
    }
    EXPECT_TRUE(sawAim);
    EXPECT_EQ(Message(world), slow.enjoyMessage);
}

TEST(FirstLevelReplay, ACompletedTutorialShowsNoOverlay) {
    // The flag is set through the world's setup callback, so that it is stored before the level
    // starts and asks for it.
    FlowWorld world({FirstLevel()},
                    [] { engine::Prefs::Current().SetInt("Level01_TutorialComplete", 1); });
    ASSERT_TRUE(world.UntilPlayable());
    EXPECT_EQ(world.level()->GetInteractionState(), InteractionState::Gameplay);
    // Idle rather than Done: the tutorial never began.
    EXPECT_EQ(Tutorial(world).GetStage(), TutorialController::Stage::Idle);
    EXPECT_FALSE(Tutorial(world).GetOverlay().tutorialPanel->activeInHierarchy());
}

}  // namespace

TEST(TutorialSteps, ACodeOutsideTheGroupsIsLoggedAndClamped) {
    FlowWorld world({FirstLevel()});
    ASSERT_TRUE(world.UntilPlayable());
    // Groups 0 to 3 exist, so -4 is raised to 0, while 4, the first index past the end, and 40
    // both drop to 3.
    for (auto [code, clamped] : {std::pair{-4, 0}, {4, 3}, {40, 3}}) {
        // A new capture for each code, so an error logged for an earlier code cannot satisfy the
        // check.
        engine::LogCapture log;
        Tutorial(world).TutorialStepListener(TutorialStepType::Incorrect, code);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "out of bound for incorrectMessages[]"));
        EXPECT_EQ(Tutorial(world).GetLastFeedbackCode(), clamped);
        EXPECT_TRUE(InGroup(
            Tutorial(world).GetSettings().incorrectMessages[static_cast<std::size_t>(clamped)],
            Message(world)));
    }
}
