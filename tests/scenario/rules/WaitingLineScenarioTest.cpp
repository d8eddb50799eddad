/*
 * Checks the slots where passengers wait when the car at the platform cannot take them. A tapped
 * passenger boards if its colour matches and a seat is free; otherwise it keeps a slot until a
 * fitting car arrives. A full line starts a loss check that raises the loss half a second later,
 * unless slots are added in time. The tests read the line's counters together with the recorded
 * reached, arrival and lost frames.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/scenario/rules/RulesWorld.h"

namespace {

// 30 frames of 1/60 s.
constexpr int HalfSecond = 30;

SceneSettings WithSlots(int slots) {
    SceneSettings settings = ShippedContent::Scene();
    settings.waitingLine.initialSlots = slots;
    return settings;
}

// Four slots; two reds board the red car, then four others fill every slot.
class FullLineTest : public ::testing::Test {
protected:
    // Two reds leave one of the three seats free, so the red car never fills and stays at the
    // platform. No other arrival can then disturb the loss check.
    FullLineTest() : world({LevelText::Level({"RRBBBG"}, {ColorName::PastelRed})}, WithSlots(4)) {
        world.Load(0);
        world.Tap(0, 0);
        world.Tap(0, 1);
        world.FramesUntil([this] { return world.line().GetAddedPersonCount() == 2; }, 120);
    }

    // Taps columns 2 to 1 + count, so count may be at most 4 here. Each passenger is watched
    // before its tap, and the reds are not watched, so the reached count covers the mismatches
    // alone.
    void SendMismatches(int count) {
        for (int c = 2; c < 2 + count; ++c) {
            world.WatchArrival(*world.PersonAt(0, c));
            world.Tap(0, c);
        }
        world.FramesUntil([this, count] { return world.Count("reached") == count; }, 120);
    }

    RulesWorld world;
};

TEST_F(FullLineTest, LossIsRaisedHalfASecondAfterTheLastSlotFills) {
    // The two boarded reds hold no slot, so all four are free for the mismatches.
    ASSERT_EQ(world.line().GetCurrentUsedNodeCount(), 0);
    SendMismatches(4);
    EXPECT_TRUE(world.line().IsFull());
    EXPECT_TRUE(world.line().IsLossCheckPending());
    world.FramesUntil([this] { return world.Count("lost") > 0; }, 120);
    // Records count from 0, so index 3 is the fourth passenger to reach its slot, the one that
    // fills the line.
    EXPECT_EQ(world.FrameOf("lost") - world.FrameOf("reached", 3), HalfSecond);
    EXPECT_EQ(world.Count("lost"), 1);
}

TEST_F(FullLineTest, ThreeSlotsAddedWithinTheHalfSecondPreventTheLoss) {
    SendMismatches(4);
    // Waits 15 of the 30 frames, adds the slots, then runs 60 more, well past the moment at which
    // the loss was due. Four slots and three added make seven.
    world.Frames(HalfSecond / 2);
    world.line().AddMoreNodes(3);
    world.Frames(2 * HalfSecond);
    EXPECT_EQ(world.Count("lost"), 0);
    EXPECT_FALSE(world.line().IsFull());
    EXPECT_EQ(world.line().GetActiveNodeCount(), 7);
}

class MismatchCountTest : public FullLineTest, public ::testing::WithParamInterface<int> {};

TEST_P(MismatchCountTest, OnlyAFullLineStartsTheLossCheck) {
    int mismatches = GetParam();
    SendMismatches(mismatches);
    bool full = mismatches == 4;
    EXPECT_EQ(world.line().IsLossCheckPending(), full);
    world.Frames(2 * HalfSecond);
    EXPECT_EQ(world.Count("lost"), full ? 1 : 0);
}

// Three is one short of the four slots, the closest case that must not start the check.
INSTANTIATE_TEST_SUITE_P(WaitingLine, MismatchCountTest, ::testing::Values(1, 3, 4));

TEST(WaitingLineScenario, BoardingPassengersTakeSeatsLeftMiddleRight) {
    RulesWorld world({LevelText::Level({"RRR"}, {ColorName::PastelRed})});
    world.Load(0);
    // The pointers are taken before the taps, because the cells no longer lead to the passengers
    // once they have left.
    std::vector<Person*> figures{world.PersonAt(0, 0), world.PersonAt(0, 1), world.PersonAt(0, 2)};
    for (int c = 0; c < 3; ++c) {
        world.Tap(0, c);
    }
    ASSERT_GT(world.FramesUntil([&] { return world.Count("full") > 0; }, 300), 0);
    engine::Vector3 boarding = world.queue().GetVehiclePosition();
    // Seats are filled in tap order at one unit left of the car's centre, at the centre and one
    // unit right. The figures are hidden by the time the car is full.
    const float offsets[] = {-1.0f, 0.0f, 1.0f};
    for (int i = 0; i < 3; ++i) {
        engine::Vector3 seat = figures[static_cast<std::size_t>(i)]->transform().position();
        EXPECT_NEAR(seat.x, boarding.x + offsets[i], 1e-4f) << "passenger " << i;
        EXPECT_NEAR(seat.z, boarding.z, 1e-4f) << "passenger " << i;
        EXPECT_FALSE(figures[static_cast<std::size_t>(i)]->gameObject().activeSelf());
    }
}

TEST(WaitingLineScenario, PassengerForAFullCarWaitsForTheNextCarOfItsColour) {
    engine::LogCapture log;
    RulesWorld world({LevelText::Level({"RRRR"}, {ColorName::PastelRed, ColorName::PastelRed})});
    world.Load(0);
    Person* fourth = world.PersonAt(0, 3);
    for (int c = 0; c < 4; ++c) {
        world.Tap(0, c);
    }
    // Three have boarded, which fills the car, so the fourth stays in the line although its colour
    // matches.
    world.FramesUntil([&] { return world.line().GetAddedPersonCount() == 3; }, 120);
    world.Frames(2);
    EXPECT_TRUE(log.Contains("Passenger count is: 3"));
    EXPECT_EQ(world.line().GetCurrentUsedNodeCount(), 1);
    // The fourth passenger keeps the fourth slot, index 3, even though the three before it are
    // empty again: one slot is in use in total.
    EXPECT_EQ(world.line().GetBufferNodes()[3]->GetPerson(), fourth);
    ASSERT_GT(world.FramesUntil([&] { return world.Count("arrival") == 2; }, 600), 0);
    // Already in the frame of the second arrival the slot is free, and the boarding count has
    // restarted for the new car, with this passenger as its first.
    EXPECT_EQ(world.line().GetCurrentUsedNodeCount(), 0);
    EXPECT_EQ(world.line().GetAddedPersonCount(), 1);
    world.Frames(6);
    EXPECT_TRUE(fourth->IsBoarding() || !fourth->gameObject().activeSelf());
}

TEST(WaitingLineScenario, PassengerStillWalkingWhenItsCarArrivesBoardsOnce) {
    // The red passenger starts 15 rows behind the front, which makes its walk long enough to
    // outlast the change of cars.
    std::vector<std::string> rows(16, "....");
    rows[0] = "GGG.";
    rows[15] = "R...";
    // The next car waits close to the platform, so it is in long before the walk ends.
    SceneSettings settings = ShippedContent::Scene();
    settings.vehicleQueue.waitingPositions[0] =
        settings.vehicleQueue.readyPos - engine::Vector3{1.0f, 0.0f, 0.0f};
    RulesWorld world({LevelText::Level(rows, {ColorName::LightGreen, ColorName::PastelRed})},
                     settings);
    world.Load(0);
    Person* far = world.PersonAt(15, 0);
    for (int c = 0; c < 3; ++c) {
        world.Tap(0, c);
    }
    world.Tap(15, 0);
    ASSERT_TRUE(far->IsWalkingToWaitingLine());
    ASSERT_GT(world.FramesUntil([&] { return world.Count("arrival") == 2; }, 600), 0);
    // The red car is in while the red passenger is still on its way to its slot.
    EXPECT_TRUE(far->IsWalkingToWaitingLine());
    // Two seconds let the walk and the boarding finish. A passenger handled both at the arrival
    // and at the end of its walk would show up as a count of 2 or as a slot still in use.
    world.Frames(120);
    EXPECT_FALSE(far->IsWalkingToWaitingLine());
    EXPECT_EQ(world.line().GetAddedPersonCount(), 1);
    EXPECT_EQ(world.line().GetCurrentUsedNodeCount(), 0);
    EXPECT_EQ(world.queue().GetActiveVehicle()->GetPassengerCount(), 1);
    engine::Vector3 seat = world.queue().GetVehiclePosition() + engine::Vector3{-1.0f, 0.0f, 0.0f};
    EXPECT_NEAR(glm::length(far->transform().position() - seat), 0.0f, 1e-4f);
    EXPECT_FALSE(far->gameObject().activeSelf());
}

TEST(WaitingLineScenario, CarThatNobodyWaitingMatchesStartsTheLossCheckOnAFullLine) {
    RulesWorld world({LevelText::Level({"RRRBBB"}, {ColorName::PastelRed, ColorName::LightGreen})},
                     WithSlots(3));
    world.Load(0);
    for (int c = 0; c < 3; ++c) {
        world.Tap(0, c);
    }
    // The reds must have boarded before the blues are tapped, since the line has only three slots
    // in all.
    world.FramesUntil([&] { return world.line().GetAddedPersonCount() == 3; }, 120);
    for (int c = 3; c < 6; ++c) {
        world.Tap(0, c);
    }
    // The arrival count must still be 1: the line is full before the green car comes in.
    world.FramesUntil([&] { return world.line().IsFull() && world.Count("arrival") == 1; }, 120);
    world.Frames(HalfSecond + 1);
    // The red car is full, so the next car's arrival decides.
    EXPECT_EQ(world.Count("lost"), 0);
    ASSERT_GT(world.FramesUntil([&] { return world.Count("lost") > 0; }, 900), 0);
    EXPECT_EQ(world.FrameOf("lost") - world.FrameOf("arrival", 1), HalfSecond);
}

TEST(WaitingLineScenario, AddingSlotsStopsAtTheMaximum) {
    // Nine slots and three more would be twelve, but the line stops at ten; a second call then
    // changes nothing.
    RulesWorld world({LevelText::Level({"R"}, {ColorName::PastelRed})}, WithSlots(9));
    world.Frames(1);
    world.line().AddMoreNodes(3);
    EXPECT_EQ(world.line().GetActiveNodeCount(), 10);
    world.line().AddMoreNodes(3);
    EXPECT_EQ(world.line().GetActiveNodeCount(), 10);
    EXPECT_EQ(world.line().GetBufferNodes().size(), 10u);
}

}  // namespace
