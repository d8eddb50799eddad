/*
 * Plays small levels and checks how cars follow one another: their start delays, their paint, the
 * reuse of a three-car pool, the skin they wear and the moment the input gate opens. A test taps
 * passengers to fill the car at the platform, which brings up the next one, and then compares the
 * recorded arrival, full and won events. Tests that watch the cars set off call LoadLevel
 * themselves and step single frames, because Load would run past those moments.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/look/CarModels.h"
#include "tests/scenario/rules/RulesWorld.h"

namespace {

// At 60 frames a second, 1.5 s are 90 frames and 0.7 s are 42.
constexpr int WinDelayFrames = 90;
constexpr int NextCarDelayFrames = 42;

// Cars ride on the scenery, which moves to the level's centre line; their track moves are local.
bool Moved(const Vehicle& car, engine::Vector3 from) {
    // The small tolerance keeps float noise from counting as a move.
    return glm::length(car.transform().localPosition() - from) > 1e-5f;
}

// Sends the passengers of one colour from row 0 whenever a car of that colour stands ready.
void PlayColumns(RulesWorld& world, int columns) {
    // The count of handled arrivals starts at 0, so the car that Load already brought in is served
    // in the first pass. Each arrival is served once, one a frame, and cells that are already
    // empty are skipped. The loop ends at the win or after 3000 frames, 50 seconds.
    int sent = 0;
    std::size_t handled = 0;
    for (int frame = 0; frame < 3000 && world.Count("won") == 0; ++frame) {
        auto arrivals = world.Arrivals();
        if (arrivals.size() > handled) {
            ColorName color = arrivals[handled++];
            for (int c = 0; c < columns; ++c) {
                Person* person = world.PersonAt(0, c);
                if (person && person->GetColorName() == color) {
                    world.Tap(0, c);
                    ++sent;
                }
            }
        }
        world.Frames(1);
    }
}

TEST(VehicleQueueScenario, OneCarLevelIsWonOneAndAHalfSecondsAfterTheCarFills) {
    RulesWorld world({LevelText::Level({"RRR"}, {ColorName::PastelRed})});
    // Positions are taken before the level loads, while the cars are still where the scene put
    // them.
    std::vector<engine::Vector3> start;
    for (const engine::Ref<Vehicle>& car : world.rig.vehicles) {
        start.push_back(car->transform().localPosition());
    }
    world.Load(0);
    for (int c = 0; c < 3; ++c) {
        world.Tap(0, c);
    }
    ASSERT_GT(world.FramesUntil([&] { return world.Count("won") > 0; }, 600), 0);
    EXPECT_EQ(world.FrameOf("won") - world.FrameOf("full"), WinDelayFrames);
    EXPECT_EQ(world.Count("won"), 1);
    // Five more seconds give an unwanted second car time to set off. Car 0 is left out of the
    // loop, since it is the one car this level uses.
    world.Frames(300);
    for (std::size_t i = 1; i < world.rig.vehicles.size(); ++i) {
        EXPECT_FALSE(Moved(*world.rig.vehicles[i], start[i])) << "car " << i;
    }
}

TEST(VehicleQueueScenario, SecondCarIsPaintedAtOnceAndLeavesPointSevenSecondsAfterTheFirst) {
    RulesWorld world({LevelText::Level({"RRRGGG"}, {ColorName::PastelRed, ColorName::LightGreen})});
    Vehicle& first = *world.rig.vehicles[0];
    Vehicle& second = *world.rig.vehicles[1];
    engine::Vector3 firstStart = first.transform().localPosition();
    engine::Vector3 secondStart = second.transform().localPosition();
    world.rig.levelController->LoadLevel(0, SkinType::MatchBox);
    std::int64_t firstMoved = -1;
    std::int64_t secondMoved = -1;
    // Both moves are looked for after every single frame, so the difference is exact. The values
    // start at -1, and a car that never moves leaves its value there and fails the checks below.
    for (int i = 0; i < 200 && secondMoved < 0; ++i) {
        world.Frames(1);
        if (firstMoved < 0 && Moved(first, firstStart)) {
            firstMoved = RulesWorld::Now();
            // Painted for its colour before it moves.
            EXPECT_EQ(second.GetColor(), ColorName::LightGreen);
        }
        if (secondMoved < 0 && Moved(second, secondStart)) {
            secondMoved = RulesWorld::Now();
        }
    }
    EXPECT_EQ(first.GetColor(), ColorName::PastelRed);
    ASSERT_GT(firstMoved, 0);
    EXPECT_EQ(secondMoved - firstMoved, NextCarDelayFrames);
}

TEST(VehicleQueueScenario, InputGateStaysClosedUntilTheFirstCarStandsAtThePlatform) {
    RulesWorld world({LevelText::Level({"RRR"}, {ColorName::PastelRed})});
    EXPECT_FALSE(world.game->GetInputStatus());
    world.rig.levelController->LoadLevel(0, SkinType::MatchBox);
    for (int i = 0; i < 600 && world.Count("arrival") == 0; ++i) {
        // Checked before the frame is run, so the frame that brings the car in is not itself
        // expected to have a closed gate.
        EXPECT_FALSE(world.game->GetInputStatus()) << "frame " << RulesWorld::Now();
        world.Frames(1);
    }
    ASSERT_EQ(world.Count("arrival"), 1);
    EXPECT_TRUE(world.game->GetInputStatus());
    EXPECT_EQ(world.line().GetActiveColor(), ColorName::PastelRed);
}

TEST(VehicleQueueScenario, PoolOfThreeBringsTheFirstCarBackForTheFourthColour) {
    RulesWorld world(
        {LevelText::Level({"RRRGGGBBBYYY"}, {ColorName::PastelRed, ColorName::LightGreen,
                                             ColorName::SkyBlue, ColorName::Yellow})});
    ASSERT_EQ(world.rig.vehicles.size(), 3u);
    Vehicle* atFourthArrival = nullptr;
    // The handler reads the arrival count as already including the present arrival. That relies on
    // the records having subscribed first, in the constructor of the world.
    engine::ScopedConnection fourth = VehicleQueue::OnVehicleArrival.Subscribe([&](ColorName) {
        if (world.Count("arrival") == 4) {
            atFourthArrival = world.queue().GetActiveVehicle();
        }
    });
    world.Load(0);
    PlayColumns(world, 12);
    EXPECT_EQ(world.Arrivals(), (std::vector<ColorName>{ColorName::PastelRed, ColorName::LightGreen,
                                                        ColorName::SkyBlue, ColorName::Yellow}));
    // Four colours share three cars: indices 0, 1 and 2 serve the first three, and the fourth
    // colour goes round to index 0, which is then painted yellow.
    EXPECT_EQ(atFourthArrival, world.rig.vehicles[0]);
    EXPECT_EQ(world.rig.vehicles[0]->GetColor(), ColorName::Yellow);
    EXPECT_EQ(world.Count("full"), 4);
    EXPECT_EQ(world.Count("won"), 1);
}

TEST(VehicleQueueScenario, CarCalledBackWhileStillLeavingStartsAgainFromTheTrackStart) {
    RulesWorld world(
        {LevelText::Level({"RRRGGGBBBYYY"}, {ColorName::PastelRed, ColorName::LightGreen,
                                             ColorName::SkyBlue, ColorName::Yellow})});
    Vehicle& reused = *world.rig.vehicles[0];
    // Car 2 has not moved yet, so its x serves as the start of the track that the reused car must
    // return to.
    float spawnX = world.rig.vehicles[2]->transform().localPosition().x;
    bool checked = false;
    bool forwardOnly = true;
    float lastX = 0.0f;
    engine::ScopedConnection watch = Vehicle::OnVehicleFull.Subscribe([&] {
        // When the second car fills, the third is due at the platform and the fourth colour needs
        // a car behind it, so car 0 is called back at this point.
        if (world.Count("full") == 2) {
            // Sent towards the waiting spot now, from the start of the track.
            checked = true;
            lastX = reused.transform().localPosition().x;
            EXPECT_NEAR(lastX, spawnX, 1e-4f);
        }
    });
    world.Load(0);
    int sent = 0;
    std::size_t handled = 0;
    // Plays like PlayColumns but stops at the fourth arrival, because car 0 has to be looked at
    // after every frame on the way.
    for (int frame = 0; frame < 3000 && world.Count("arrival") < 4; ++frame) {
        auto arrivals = world.Arrivals();
        if (arrivals.size() > handled) {
            ColorName color = arrivals[handled++];
            for (int c = 0; c < 12; ++c) {
                Person* person = world.PersonAt(0, c);
                if (person && person->GetColorName() == color) {
                    world.Tap(0, c);
                    ++sent;
                }
            }
        }
        world.Frames(1);
        // Only the ride to the waiting spot is followed, from the second full car to the third.
        // Between frames x may not drop by more than 1e-4, so a jump back along the track would
        // clear forwardOnly for good.
        if (checked && world.Count("full") == 2) {
            float x = reused.transform().localPosition().x;
            forwardOnly = forwardOnly && x >= lastX - 1e-4f;
            lastX = x;
        }
    }
    EXPECT_TRUE(checked);
    EXPECT_TRUE(forwardOnly);
    EXPECT_EQ(world.Count("arrival"), 4);
}

TEST(VehicleQueueScenario, EveryCarWearsTheEquippedSkinAndWaitsAtItsSpot) {
    RulesWorld world({LevelText::Level({"RRR"}, {ColorName::PastelRed, ColorName::PastelRed})});
    world.Load(0, SkinType::TheFrog);
    for (const engine::Ref<Vehicle>& car : world.rig.vehicles) {
        EXPECT_EQ(car->GetVisualType(), SkinType::TheFrog);
        // Each model must exist under the car, and just the one with index 3, the equipped frog,
        // may be active. A model left on from another skin fails here as well as a missing one.
        for (int skin = 0; skin < SkinTypeCount; ++skin) {
            std::string name(CarModels::Name(static_cast<SkinType>(skin)));
            engine::Transform* model = car->transform().Find(name);
            ASSERT_NE(model, nullptr) << name;
            EXPECT_EQ(model->gameObject().activeSelf(), skin == 3) << name;
        }
    }
    ASSERT_NE(world.queue().GetWaitingPos(), nullptr);
    EXPECT_EQ(world.queue().GetWaitingPos()->name(), "WaitingPosTheFrog");
}

TEST(VehicleQueueScenario, LevelWithoutCarsNeverSendsOne) {
    RulesWorld world({LevelText::Level({"RRR"}, {})});
    world.rig.levelController->LoadLevel(0, SkinType::MatchBox);
    // Ten seconds without an arrival; the gate stays closed too, since it is an arriving car that
    // opens it.
    world.Frames(600);
    EXPECT_EQ(world.Count("arrival"), 0);
    EXPECT_FALSE(world.game->GetInputStatus());
}

}  // namespace
