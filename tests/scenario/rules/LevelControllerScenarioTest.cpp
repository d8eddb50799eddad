/*
 * Drives the level controller with taps on small text-drawn boards in a RulesWorld and checks the
 * effect on the board, the waiting line and the passengers. Depending on the interaction state, a
 * tap sends or refuses a passenger, serves a powerup or is judged by the tutorial. Board changes
 * are mostly read straight after the tap, while walks, shakes and swaps are followed by stepping
 * frames at 60 a second. Subscriptions to the controller's class-wide events are held in scoped
 * connections that end with the test.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "engine/core/Log.h"
#include "game/board/SpawnerCounter.h"
#include "tests/scenario/rules/RulesWorld.h"

namespace {

// Copies the shipped scene and changes only the number of waiting slots, so that a test can fill
// the line with few taps.
SceneSettings WithSlots(int slots) {
    SceneSettings settings = ShippedContent::Scene();
    settings.waitingLine.initialSlots = slots;
    return settings;
}

TEST(LevelControllerScenario, RefusedTapsShakeThePassengerAndSendNobody) {
    // (0,1) is free but the one slot is taken; (1,1) is walled in behind (0,1).
    RulesWorld world({LevelText::Level({"BB", "#R"}, {ColorName::PastelRed})}, WithSlots(1));
    world.Load(0);
    // The blue passenger cannot board the red car, so it keeps the one slot occupied while the
    // refusals are tested.
    world.Tap(0, 0);
    ASSERT_EQ(world.line().GetCurrentUsedNodeCount(), 1);
    for (auto [row, col] : {std::pair{0, 1}, std::pair{1, 1}}) {
        Person* person = world.PersonAt(row, col);
        ASSERT_NE(person, nullptr);
        world.Tap(row, col);
        EXPECT_EQ(world.PersonAt(row, col), person) << row << "," << col;
        EXPECT_TRUE(person->GetShakeTween().IsActive()) << row << "," << col;
        EXPECT_EQ(world.line().GetCurrentUsedNodeCount(), 1);
    }
    // A second refusal restarts the shake from the cell.
    Person* blocked = world.PersonAt(1, 1);
    world.Frames(10);
    // A shake restarted from a displaced position would come to rest off the cell. By 36 frames
    // (0.6 s) after this tap it must be over, with the passenger back at the centre of (1,1).
    world.Tap(1, 1);
    world.Frames(36);
    EXPECT_FALSE(blocked->GetShakeTween().IsActive());
    EXPECT_NEAR(blocked->transform().position().x, 1.5f, 1e-4f);
    EXPECT_NEAR(blocked->transform().position().z, -1.5f, 1e-4f);
}

// Row 0 is the way out. Sending its passenger empties the cell and its colour and marks the one
// behind as free and outlined, all before the test steps a frame.
TEST(LevelControllerScenario, SendingTheFrontPassengerFreesTheOneBehind) {
    RulesWorld world({LevelText::Level({"B#", "R#"}, {ColorName::PastelRed})});
    world.Load(0);
    Person* behind = world.PersonAt(1, 0);
    EXPECT_FALSE(behind->CanMove());
    EXPECT_FALSE(behind->IsOutlined());
    world.Tap(0, 0);
    EXPECT_EQ(world.PersonAt(0, 0), nullptr);
    EXPECT_EQ(world.Cell(0, 0).GetColor(), ColorName::Null);
    EXPECT_TRUE(behind->CanMove());
    EXPECT_TRUE(behind->IsOutlined());
}

// (passenger row, frames of the walk): 0.14 s per board cell, then 0.5 s to the slot.
class WalkTimeTest : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(WalkTimeTest, WalkEndsOnTheFrameTheTimesAddUpTo) {
    auto [row, frames] = GetParam();
    // The other rows are open cells, so a passenger in row 3 crosses three cells before the walk
    // to the slot and one in row 0 crosses none.
    std::vector<std::string> rows(4, ".");
    rows[static_cast<std::size_t>(row)] = "B";
    RulesWorld world({LevelText::Level(rows, {ColorName::PastelRed})});
    world.Load(0);
    Person* person = world.PersonAt(row, 0);
    world.WatchArrival(*person);
    world.Tap(row, 0);
    EXPECT_TRUE(person->IsWalking());
    // Stopping one frame short pins the exact frame: for row 0, nothing after 29 frames and the
    // arrival on the 30th. The 60 frames at the end show that it is reported once.
    world.Frames(frames - 1);
    EXPECT_EQ(world.Count("reached"), 0);
    world.Frames(1);
    EXPECT_EQ(world.Count("reached"), 1);
    EXPECT_FALSE(person->IsWalking());
    engine::Vector3 slot = world.line().GetBufferNodes()[0]->WorldPosition();
    EXPECT_NEAR(glm::length(person->transform().position() - slot), 0.0f, 1e-4f);
    world.Frames(60);
    EXPECT_EQ(world.Count("reached"), 1);
}

// Row 0: 0.5 s = 30 frames; row 3: 3 × 0.14 + 0.5 = 0.92 s, reached in the 56th frame.
INSTANTIATE_TEST_SUITE_P(LevelController, WalkTimeTest,
                         ::testing::Values(std::tuple{0, 30}, std::tuple{3, 56}));

TEST(LevelControllerScenario, SpawnerRefillsItsCellAndCountsDown) {
    // The white car matches none of the three, so each one sent keeps its slot and the line ends
    // at 3. The first already stands on the cell after loading, so the label counts the two still
    // to come: 2, then 1, then 0.
    SpawnerNode spawner(0, 1, Direction::Down,
                        {ColorName::Yellow, ColorName::Orange, ColorName::Yellow});
    RulesWorld world({LevelText::Level({"#S#", "###"}, {ColorName::White}, {spawner})});
    world.Load(0);
    GridNode& cell = world.Cell(0, 1);
    ASSERT_NE(cell.GetVisualCounterScript(), nullptr);
    engine::TextMesh3D* label = cell.GetVisualCounterScript()->GetText();
    EXPECT_EQ(world.Cell(1, 1).GetType(), NodeType::SpawnerVisual);
    EXPECT_EQ(label->text(), "2");
    Person* first = cell.GetPerson();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->CanMove());

    world.Tap(0, 1);
    // The refill happens within the tap. The new passenger starts from the spawner's visual cell
    // (1,1) and can already be sent while it walks out.
    Person* second = cell.GetPerson();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(cell.GetColor(), ColorName::Orange);
    EXPECT_EQ(second->GetColorName(), ColorName::Orange);
    EXPECT_EQ(label->text(), "1");
    EXPECT_TRUE(second->IsSpawning());
    EXPECT_TRUE(second->CanMove());
    EXPECT_NEAR(second->transform().position().z, world.Cell(1, 1).WorldPosition().z, 1e-4f);
    world.Frames(35);
    EXPECT_FALSE(second->IsSpawning());
    EXPECT_NEAR(glm::length(second->transform().position() - cell.WorldPosition()), 0.0f, 1e-4f);

    world.Tap(0, 1);
    EXPECT_EQ(cell.GetColor(), ColorName::Yellow);
    EXPECT_EQ(label->text(), "0");
    // Sent while still walking out: the walk out ends at once and the walk to the line begins.
    world.Tap(0, 1);
    EXPECT_EQ(cell.GetPerson(), nullptr);
    EXPECT_EQ(cell.GetColor(), ColorName::Null);
    EXPECT_TRUE(cell.walkable());
    EXPECT_EQ(world.line().GetCurrentUsedNodeCount(), 3);
}

TEST(LevelControllerScenario, RefusedPassengerStillWalkingOutEndsOnItsCell) {
    SpawnerNode spawner(1, 0, Direction::Down, {ColorName::Yellow, ColorName::Orange});
    RulesWorld world({LevelText::Level({"B#", "S#", "##"}, {ColorName::White}, {spawner})});
    world.rig.levelController->LoadLevel(0, SkinType::MatchBox);
    Person* walking = world.PersonAt(1, 0);
    ASSERT_TRUE(walking->IsSpawning());
    world.Frames(10);
    // The blue passenger at (0,0) blocks the way, so this tap is refused ten frames into the walk
    // out. That walk has to end on the cell before the shake starts, or the passenger would come
    // to rest short of its cell.
    world.Tap(1, 0);
    EXPECT_FALSE(walking->IsSpawning());
    EXPECT_TRUE(walking->GetShakeTween().IsActive());
    world.Frames(40);
    engine::Vector3 cell = world.Cell(1, 0).WorldPosition();
    EXPECT_NEAR(walking->transform().position().x, cell.x, 1e-4f);
    EXPECT_NEAR(walking->transform().position().z, cell.z, 1e-4f);
}

// Gives the player one unit each of Pass and Swap. The red passenger at (1,0) is shut in behind
// the blue one at (0,0), and the car is red. Events are recorded as strings so that a test can
// compare their order.
class PowerupTest : public ::testing::Test {
protected:
    PowerupTest() : world({LevelText::Level({"BRG", "R##"}, {ColorName::PastelRed})}) {
        world.Load(0);
        for (Powerup p : {Powerup::Pass, Powerup::Swap}) {
            PlayerPrefsManager::SetPowerupState(p, true);
            PlayerPrefsManager::UpdatePowerup(p, 1);
        }
        connections.emplace_back(LevelController::OnPassCorrectPersonSelected.Subscribe(
            [this] { events.push_back("passCorrect"); }));
        connections.emplace_back(LevelController::OnPowerupError.Subscribe(
            [this](Powerup, int code) { events.push_back("error" + std::to_string(code)); }));
        connections.emplace_back(LevelController::OnSwapFirstPersonSelection.Subscribe(
            [this] { events.push_back("swapFirst"); }));
        connections.emplace_back(LevelController::OnSwapSecondPersonSelection.Subscribe(
            [this] { events.push_back("swapSecond"); }));
    }

    LevelController& controller() { return *world.rig.levelController; }

    RulesWorld world;
    std::vector<std::string> events;
    // Declared last and so destroyed first: the handlers write to events through this and must be
    // disconnected before that list goes.
    std::vector<engine::ScopedConnection> connections;
};

TEST_F(PowerupTest, PassSendsABlockedPassengerOfTheCarsColourStraightIntoTheCar) {
    Person* blocked = world.PersonAt(1, 0);
    ASSERT_FALSE(blocked->CanMove());
    controller().SetMode(InteractionState::Powerup, Powerup::Pass);
    world.Tap(1, 0);
    EXPECT_EQ(events, std::vector<std::string>{"passCorrect"});
    EXPECT_EQ(world.PersonAt(1, 0), nullptr);
    // The passenger counts for the car as soon as it is sent but takes no waiting slot. Boarding
    // itself follows some frames later, and its object is inactive by then.
    EXPECT_EQ(world.line().GetAddedPersonCount(), 1);
    EXPECT_EQ(world.line().GetCurrentUsedNodeCount(), 0);
    EXPECT_EQ(controller().GetInteractionState(), InteractionState::Gameplay);
    EXPECT_EQ(PlayerPrefsManager::GetPowerupCount(Powerup::Pass), 0);
    ASSERT_GT(world.FramesUntil(
                  [&] { return world.queue().GetActiveVehicle()->GetPassengerCount() == 1; }, 300),
              0);
    EXPECT_FALSE(blocked->gameObject().activeSelf());
}

TEST_F(PowerupTest, PassRefusesAnotherColourAndAFullCar) {
    engine::LogCapture log;
    controller().SetMode(InteractionState::Powerup, Powerup::Pass);
    // A wrong colour raises error code 0, spends nothing and stays in Powerup, so another
    // passenger can be picked.
    world.Tap(0, 0);
    EXPECT_EQ(events, std::vector<std::string>{"error0"});
    EXPECT_TRUE(log.Contains("Select person with matching color"));
    EXPECT_NE(world.PersonAt(0, 0), nullptr);
    EXPECT_EQ(controller().GetInteractionState(), InteractionState::Powerup);

    // Three counted passengers fill the car without any walking. The red passenger at (0,1)
    // matches the car but is now refused, this time with no event.
    for (int i = 0; i < 3; ++i) {
        world.line().IncrementPassengerCount();
    }
    world.Tap(0, 1);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_NE(world.PersonAt(0, 1), nullptr);
    EXPECT_EQ(PlayerPrefsManager::GetPowerupCount(Powerup::Pass), 1);
}

TEST_F(PowerupTest, SwapExchangesPassengersAndColoursAndMarksBothAnew) {
    engine::LogCapture log;
    Person* front = world.PersonAt(0, 0);
    Person* blocked = world.PersonAt(1, 0);
    controller().SetMode(InteractionState::Powerup, Powerup::Swap);
    world.Tap(0, 0);
    // Tapping the first choice again does not make it the second, and the tap on (0,2) comes after
    // both are chosen. Neither raises an event, so the swap is between (0,0) and (1,0).
    world.Tap(0, 0);
    EXPECT_TRUE(log.Contains("Select two nodes"));
    world.Tap(1, 0);
    world.Tap(0, 2);
    EXPECT_TRUE(log.Contains("Both nodes assigned"));
    EXPECT_EQ(events, (std::vector<std::string>{"swapFirst", "swapSecond"}));
    // Nothing changes on the board until the second passenger is up.
    EXPECT_EQ(world.PersonAt(0, 0), front);
    world.Frames(49);
    // Movement is worked out anew along with the exchange: the red passenger now stands in front
    // and can go, and the blue one is blocked behind it. Mode and unit are settled by now too,
    // before the landing is over.
    EXPECT_EQ(world.PersonAt(0, 0), blocked);
    EXPECT_EQ(world.PersonAt(1, 0), front);
    EXPECT_EQ(world.Cell(0, 0).GetColor(), ColorName::PastelRed);
    EXPECT_EQ(world.Cell(1, 0).GetColor(), ColorName::SkyBlue);
    EXPECT_TRUE(blocked->CanMove());
    EXPECT_FALSE(front->CanMove());
    EXPECT_EQ(controller().GetInteractionState(), InteractionState::Gameplay);
    EXPECT_EQ(controller().GetSwapNodeA(), nullptr);
    EXPECT_EQ(PlayerPrefsManager::GetPowerupCount(Powerup::Swap), 0);
    world.Frames(60);
    float standing = controller().GetDefaultHeight();
    EXPECT_NEAR(blocked->transform().position().y, standing, 1e-4f);
    EXPECT_NEAR(blocked->transform().position().x, world.Cell(0, 0).WorldPosition().x, 1e-4f);
    EXPECT_NEAR(front->transform().position().z, world.Cell(1, 0).WorldPosition().z, 1e-4f);
    EXPECT_FALSE(blocked->GetAnimator()->GetBool(Animator::StringToHash("Float")));
}

// Sent the moment the swap puts it down, a passenger walks from its new cell: the landing
// glide (0.6 s) is settled first and cannot pull it back over its cell after the 0.5 s walk.
TEST(LevelControllerScenario, ASwappedPassengerSentAtOnceWalksFromItsNewCell) {
    // The red passenger does not match the white car, so it stays in its slot after arriving and
    // its position there can be checked.
    RulesWorld world({LevelText::Level({"BRG", "R##"}, {ColorName::White})});
    world.Load(0);
    PlayerPrefsManager::SetPowerupState(Powerup::Swap, true);
    PlayerPrefsManager::UpdatePowerup(Powerup::Swap, 1);
    Person* blocked = world.PersonAt(1, 0);
    LevelController& controller = *world.rig.levelController;
    controller.SetMode(InteractionState::Powerup, Powerup::Swap);
    world.Tap(0, 0);
    world.Tap(1, 0);
    ASSERT_GT(world.FramesUntil([&] { return world.PersonAt(0, 0) == blocked; }, 120), 0);
    ASSERT_TRUE(blocked->IsLanding());
    ASSERT_TRUE(blocked->CanMove());

    world.WatchArrival(*blocked);
    world.Tap(0, 0);
    // The tap finishes the landing at once: the passenger is put exactly on its cell at standing
    // height and Float is cleared before the walk begins.
    EXPECT_FALSE(blocked->IsLanding());
    const engine::Vector3 cell = world.Cell(0, 0).WorldPosition();
    EXPECT_NEAR(blocked->transform().position().x, cell.x, 1e-4f);
    EXPECT_NEAR(blocked->transform().position().z, cell.z, 1e-4f);
    EXPECT_NEAR(blocked->transform().position().y, controller.GetDefaultHeight(), 1e-4f);
    EXPECT_FALSE(blocked->GetAnimator()->GetBool(Animator::StringToHash("Float")));
    ASSERT_TRUE(blocked->IsWalkingToWaitingLine());

    world.Frames(29);
    EXPECT_EQ(world.Count("reached"), 0);
    world.Frames(1);
    EXPECT_EQ(world.Count("reached"), 1);
    const engine::Vector3 slot = world.line().GetBufferNodes()[0]->WorldPosition();
    EXPECT_NEAR(glm::length(blocked->transform().position() - slot), 0.0f, 1e-4f);
    // The 0.6 s glide lasts 36 frames and the walk 30, so a glide left running would still pull
    // the passenger off its slot during these further frames.
    world.Frames(30);
    EXPECT_NEAR(glm::length(blocked->transform().position() - slot), 0.0f, 1e-4f);
}

TEST_F(PowerupTest, SwapIgnoresTapsOnNothing) {
    engine::LogCapture log;
    controller().SetMode(InteractionState::Powerup, Powerup::Swap);
    // This point has no node at all, while (1,1) is a wall cell with a node but no passenger. Both
    // must leave the first choice unset, or the next valid tap would count as the second.
    controller().HandleTouchInput({-1.0f, -1.0f, -1.0f});
    EXPECT_TRUE(log.Contains("No node at: (-1,-1), returning"));
    world.Tap(1, 1);
    EXPECT_TRUE(log.Contains("No Person, returning"));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(controller().GetSwapNodeA(), nullptr);
}

TEST(LevelControllerScenario, SlotsModeIgnoresTaps) {
    RulesWorld world({LevelText::Level({"R"}, {ColorName::PastelRed})});
    world.Load(0);
    world.rig.levelController->SetMode(InteractionState::Powerup, Powerup::Slots);
    world.Tap(0, 0);
    EXPECT_NE(world.PersonAt(0, 0), nullptr);
}

class TutorialTest : public ::testing::Test {
protected:
    // The last argument leaves the first level's tutorial unfinished; with the default, the first
    // level starts in Gameplay. Subscribing before the load means that no step is missed.
    TutorialTest() : world({Tutorial()}, WithSlots(5), false) {
        connection = LevelController::OnTutorialStep.Subscribe(
            [this](TutorialStepType type, int reason) { steps.emplace_back(type, reason); });
        world.Load(0);
    }

    // Two red passengers for the tutorial, a free blue one and a red one walled in.
    static LevelConfig Tutorial() {
        LevelConfig level =
            LevelText::Level({"RBR.", "#R##"}, {ColorName::PastelRed, ColorName::SkyBlue});
        // Only the reds at (0,0) and (0,2) are required. The walled-in red at (1,1) stays
        // unmarked, so two correct taps complete the tutorial.
        for (PersonElement& person : level.personList) {
            person.isTutorialRequirement =
                person.row == 0 && person.personColorName == ColorName::PastelRed;
        }
        return level;
    }

    RulesWorld world;
    std::vector<std::pair<TutorialStepType, int>> steps;
    engine::ScopedConnection connection;
};

TEST_F(TutorialTest, EveryTapIsReportedAndOnlyRequiredPassengersOfTheCarsColourGo) {
    LevelController& controller = *world.rig.levelController;
    ASSERT_EQ(controller.GetInteractionState(), InteractionState::Tutorial);
    ASSERT_EQ(controller.GetTutorialInPlay(), TutorialMode::Level01);
    EXPECT_EQ(controller.GetTutorialPersonList().size(), 2u);
    // In turn, the empty cell gives reason 0, the free blue passenger 2 and the walled-in red one
    // 3. Then (0,0) is correct, and (0,2), the last one required, reports Complete instead of
    // Correct. Reason 0 also comes with success, so it means something only together with the
    // type.
    world.Tap(0, 3);
    world.Tap(0, 1);
    world.Tap(1, 1);
    world.Tap(0, 0);
    EXPECT_EQ(world.PersonAt(0, 0), nullptr);
    EXPECT_NE(world.PersonAt(0, 1), nullptr);
    world.Tap(0, 2);
    using T = TutorialStepType;
    EXPECT_EQ(steps, (std::vector<std::pair<T, int>>{{T::Incorrect, 0},
                                                     {T::Incorrect, 2},
                                                     {T::Incorrect, 3},
                                                     {T::Correct, 0},
                                                     {T::Complete, 0}}));
    EXPECT_EQ(controller.GetInteractionState(), InteractionState::Gameplay);
    EXPECT_EQ(controller.GetTutorialInPlay(), TutorialMode::None);
    world.Tap(0, 1);
    EXPECT_EQ(world.PersonAt(0, 1), nullptr);
    EXPECT_EQ(steps.size(), 5u);
}

TEST(LevelControllerScenario, TutorialReportsAFullLine) {
    std::vector<std::pair<TutorialStepType, int>> steps;
    engine::ScopedConnection connection = LevelController::OnTutorialStep.Subscribe(
        [&](TutorialStepType type, int reason) { steps.emplace_back(type, reason); });
    LevelConfig level = LevelText::Level({"RR"}, {ColorName::PastelRed});
    for (PersonElement& person : level.personList) {
        person.isTutorialRequirement = true;
    }
    // With one slot for two required passengers, the first takes it and the second, though free
    // and of the right colour, is refused with reason 1.
    RulesWorld world({level}, WithSlots(1), false);
    world.Load(0);
    world.Tap(0, 0);
    world.Tap(0, 1);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[1], std::pair(TutorialStepType::Incorrect, 1));
    EXPECT_TRUE(world.PersonAt(0, 1)->GetShakeTween().IsActive());
}

TEST(LevelControllerScenario, FinishedTutorialStartsTheFirstLevelInGameplay) {
    RulesWorld world({LevelText::Level({"R"}, {ColorName::PastelRed})});
    world.Load(0);
    EXPECT_EQ(world.rig.levelController->GetInteractionState(), InteractionState::Gameplay);
    EXPECT_EQ(world.rig.levelController->GetTutorialInPlay(), TutorialMode::None);
}

// (level number, unlocked Pass, Slots, Swap) for a player who never unlocked anything.
class PowerupGateTest : public ::testing::TestWithParam<std::tuple<int, bool, bool, bool>> {};

TEST_P(PowerupGateTest, ReachingAGateUnlocksThePowerupWithTwoUnits) {
    auto [number, pass, slots, swap] = GetParam();
    RulesWorld world({LevelText::Level({"R"}, {ColorName::PastelRed})});
    world.rig.levelController->CheckForPowerupUnlock(number - 1);
    // Indexed by the Powerup value, so the order has to follow the enum, with an entry for each of
    // the PowerupCount values.
    const bool expected[] = {pass, slots, swap};
    for (int i = 0; i < PowerupCount; ++i) {
        auto p = static_cast<Powerup>(i);
        EXPECT_EQ(PlayerPrefsManager::GetPowerupState(p), expected[i]) << PowerupName(p);
        EXPECT_EQ(PlayerPrefsManager::GetPowerupCount(p), expected[i] ? 2 : 0) << PowerupName(p);
    }
    // A second visit finds Pass already unlocked and grants nothing: the count stays at 2 instead
    // of rising to 4.
    world.rig.levelController->CheckForPowerupUnlock(number - 1);
    EXPECT_EQ(PlayerPrefsManager::GetPowerupCount(Powerup::Pass), pass ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(LevelController, PowerupGateTest,
                         ::testing::Values(std::tuple{9, false, false, false},
                                           std::tuple{10, true, false, false},
                                           std::tuple{11, true, false, false},
                                           std::tuple{25, true, true, false},
                                           std::tuple{40, true, true, true}));

// The two calls treat an index past the list differently: LoadLevel logs index 3 and leaves the
// queue not ready, while GetLevelAtIndex(7) returns the very object it returns for index 0.
TEST(LevelControllerScenario, LoadingClampsNothingAndRefusesAMissingLevel) {
    engine::LogCapture log;
    RulesWorld world({LevelText::Level({"R"}, {ColorName::PastelRed})});
    world.rig.levelController->LoadLevel(3, SkinType::MatchBox);
    EXPECT_TRUE(log.Contains("No level at index 3"));
    EXPECT_FALSE(world.queue().IsQueueReady());
    EXPECT_EQ(&world.rig.levelController->GetLevelAtIndex(7),
              &world.rig.levelController->GetLevelAtIndex(0));
}

}  // namespace
