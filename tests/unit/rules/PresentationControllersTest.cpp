/*
 * Checks the controllers around the board: the level map and game cameras, the menu and game
 * lights, the vehicle's seats and the wall-to-border search. Each test builds its own RulesWorld,
 * acts through the controller and reads the scene objects it should have changed. The camera tests
 * need no loaded level, while the border test loads one because the search runs on its cells.
 * Movements, seating and the car's own setup take effect over frames, so those tests step the
 * world before they look.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "game/look/LevelLook.h"
#include "game/presentation/LightController.h"
#include "game/presentation/VirtualCameraController.h"
#include "tests/scenario/rules/RulesWorld.h"

namespace {

// Builds the world without loading its level, so the cameras are seen as the scene starts them.
class CameraTest : public ::testing::Test {
protected:
    CameraTest() : world({LevelText::Level({"R"}, {ColorName::PastelRed})}) {}

    VirtualCameraController& cameras() { return *world.rig.cameraController; }

    RulesWorld world;
};

TEST_F(CameraTest, StartsOnTheLevelMapCamera) {
    EXPECT_TRUE(world.game->IsVirtualCameraControllerUp());
    EXPECT_TRUE(world.rig.levelCamera->gameObject().activeSelf());
    EXPECT_EQ(world.rig.levelCamera->priority(), 10);
}

// (rows, follow offset y, follow offset z, tracked offset z)
class GameCameraTest : public CameraTest,
                       public ::testing::WithParamInterface<std::tuple<int, float, float, float>> {
};

TEST_P(GameCameraTest, FramesTheBoardByItsRows) {
    auto [rows, y, z, tracked] = GetParam();
    // Given no column count, the camera is placed by the rows alone. Switching must also turn the
    // level camera off and drop its priority to 0.
    cameras().SetGameCamera(rows);
    engine::VirtualCamera& game = *world.rig.gameCamera;
    EXPECT_NEAR(glm::length(game.followOffset() - engine::Vector3{0.0f, y, z}), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(game.trackedObjectOffset() - engine::Vector3{0.0f, 0.0f, tracked}),
                0.0f, 1e-5f);
    EXPECT_TRUE(game.gameObject().activeSelf());
    EXPECT_EQ(game.priority(), 10);
    EXPECT_FALSE(world.rig.levelCamera->gameObject().activeSelf());
    EXPECT_EQ(world.rig.levelCamera->priority(), 0);
}

// From 1 to 5 rows the camera rises by 4 while its z stays at -7.5. From 12 to 16 rows the height
// stays at 16, and the camera moves back by 4 and its aim by 2.
INSTANTIATE_TEST_SUITE_P(Camera, GameCameraTest,
                         ::testing::Values(std::tuple{1, 7.5f, -7.5f, 0.0f},
                                           std::tuple{5, 11.5f, -7.5f, -0.5f},
                                           std::tuple{12, 16.0f, -14.0f, -4.0f},
                                           std::tuple{16, 16.0f, -18.0f, -6.0f}));

TEST_F(CameraTest, RowCountsOutsideTheBoardAreIgnored) {
    // Valid counts run from 1 to 16. A refused call must change neither camera, or the player
    // would lose the map view without getting a board view.
    for (int rows : {0, -3, 17}) {
        cameras().SetGameCamera(rows);
        EXPECT_FALSE(world.rig.gameCamera->gameObject().activeSelf()) << rows;
        EXPECT_TRUE(world.rig.levelCamera->gameObject().activeSelf()) << rows;
    }
}

TEST_F(CameraTest, LevelCameraMovesAlongZWithinItsLimits) {
    engine::Transform& camera = *cameras().GetLevelCameraTransform();
    float start = camera.localPosition().z;
    // The limits are the map's; the camera keeps its offset from them.
    const float mapStart = start - cameras().GetLevelCameraOffset().z;
    cameras().MoveLevelCameraOnZ(3.0f, mapStart - 1.0f, mapStart + 2.0f);
    world.Frames(10);
    // A move of 3 is cut to the upper limit, 2 above the start.
    EXPECT_NEAR(camera.localPosition().z, start + 2.0f, 1e-4f);
    cameras().MoveLevelCameraOnZ(-10.0f, mapStart - 1.0f, mapStart + 2.0f);
    world.Frames(4);
    // Sent while the previous move is still under way: two moves of -10 must still stop at the
    // lower limit, 1 below the start.
    cameras().MoveLevelCameraOnZ(-10.0f, mapStart - 1.0f, mapStart + 2.0f);
    world.Frames(10);
    EXPECT_NEAR(camera.localPosition().z, start - 1.0f, 1e-4f);
}

// A drag sends one move a frame, each before the last has arrived: together they travel the
// whole way, and the camera is there 0.15 s after the last.
TEST_F(CameraTest, MovesSentEveryFrameAddUp) {
    engine::Transform& camera = *cameras().GetLevelCameraTransform();
    const float start = camera.localPosition().z;
    for (int frame = 0; frame < 20; ++frame) {
        cameras().MoveLevelCameraOnZ(0.25f, -100.0f, 100.0f);
        world.Frames(1);
        // The camera trails what has been asked of it so far: after the first frame it is short of
        // 0.25, after the twentieth short of 5.0.
        EXPECT_LT(camera.localPosition().z, start + 0.25f * static_cast<float>(frame + 1));
    }
    // The last move already had one frame in the loop, so these seven make eight and leave it just
    // short; the ninth frame completes the 0.15 s.
    world.Frames(7);
    EXPECT_LT(camera.localPosition().z, start + 5.0f - 1e-3f);
    world.Frames(1);
    EXPECT_NEAR(camera.localPosition().z, start + 5.0f, 1e-4f);
}

TEST_F(CameraTest, CentresTheLevelCameraOnANode) {
    cameras().SetLevelCameraOffset({0.0f, 0.0f, -4.0f});
    engine::GameObject& node = engine::GameObject::Create("LevelNode");
    node.transform().SetPosition({3.0f, 0.0f, 20.0f});
    float x = cameras().GetLevelCameraTransform()->localPosition().x;
    cameras().CenterOnNode(node.transform());
    // Node z 20 plus offset -4 gives 16. The node's x of 3 is ignored, since the level camera
    // travels along z.
    EXPECT_NEAR(cameras().GetLevelCameraTransform()->localPosition().z, 16.0f, 1e-5f);
    EXPECT_NEAR(cameras().GetLevelCameraTransform()->localPosition().x, x, 1e-5f);
}

TEST(LightControllerTest, MenuLightFirstThenTheGameLight) {
    RulesWorld world({LevelText::Level({"R"}, {ColorName::PastelRed})});
    LightController& lights = *world.rig.lightController;
    EXPECT_EQ(world.game->GetLightController(), &lights);
    EXPECT_TRUE(lights.GetLight(LightController::MenuLight)->enabled());
    EXPECT_FALSE(lights.GetLight(LightController::GameLight)->enabled());
    // The two lights swap, so that one of them is on before and after the call.
    lights.SetGameLight();
    EXPECT_FALSE(lights.GetLight(LightController::MenuLight)->enabled());
    EXPECT_TRUE(lights.GetLight(LightController::GameLight)->enabled());
}

TEST(VehicleTest, NothingHappensBeforeTheCarIsSetUp) {
    RulesWorld world({LevelText::Level({"R"}, {ColorName::PastelRed})});
    // A newly built car is set up during the next frame. Until then ResetVehicle and SetVisuals
    // return false, so a caller has to check the result or wait a frame.
    Vehicle& car = *LevelLook::BuildCar(nullptr, 9).GetComponent<Vehicle>();
    EXPECT_FALSE(car.IsInitialized());
    EXPECT_FALSE(car.ResetVehicle(ColorName::Yellow));
    EXPECT_FALSE(car.SetVisuals(SkinType::TheGoat));
    world.Frames(1);
    EXPECT_TRUE(car.IsInitialized());
    EXPECT_TRUE(car.ResetVehicle(ColorName::Yellow));
    EXPECT_EQ(car.GetVehicleRuntimeMaterial()->color(), world.game->GetColor(ColorName::Yellow));
    EXPECT_EQ(car.GetPassengerRuntimeMaterial()->color(), world.game->GetColor(ColorName::Yellow));
}

TEST(VehicleTest, SeatsFillInOrderAndTheLastOneAnnouncesTheCarFull) {
    RulesWorld world({LevelText::Level({"R"}, {ColorName::PastelRed})});
    Vehicle& car = *world.rig.vehicles[0];
    int full = 0;
    // The event belongs to the class, not to one car. The scoped connection is declared after the
    // counter and so ends before it, which keeps the callback from outliving the variable it
    // writes to.
    engine::ScopedConnection connection = Vehicle::OnVehicleFull.Subscribe([&] { ++full; });
    // The argument is the headwear index; -1 seats a passenger without choosing one.
    car.AddPassenger(1);
    car.AddPassenger(-1);
    world.Frames(20);
    // Two of three seats are taken, so nothing is announced yet.
    EXPECT_EQ(full, 0);
    EXPECT_TRUE(car.GetPassengers()[0]->gameObject().activeSelf());
    EXPECT_EQ(car.GetPassengers()[0]->GetActiveHeadwear(), 1);
    EXPECT_FALSE(car.GetPassengers()[2]->gameObject().activeSelf());
    car.AddPassenger(-1);
    world.Frames(16);
    EXPECT_EQ(full, 1);
    EXPECT_NEAR(car.GetPassengers()[2]->transform().localScale().x, 1.0f, 1e-5f);
    car.AddPassenger(0);
    world.Frames(20);
    // A fourth passenger still raises the count, but the full event is not sent again.
    EXPECT_EQ(car.GetPassengerCount(), 4);
    EXPECT_EQ(full, 1);
    EXPECT_TRUE(car.ResetVehicle(ColorName::SkyBlue));
    EXPECT_EQ(car.GetPassengerCount(), 0);
    for (const auto& seated : car.GetPassengers()) {
        EXPECT_FALSE(seated->gameObject().activeSelf());
    }
}

// Level rows, cell, whether that wall is tied to the level's border by walls.
class BorderTest
    : public ::testing::TestWithParam<std::tuple<std::vector<std::string>, int, int, bool>> {};

TEST_P(BorderTest, WallChainsReachTheBorderOrNot) {
    auto [rows, row, col, connected] = GetParam();
    // Each S in the rows needs a matching spawner entry, so the list is built from the text. They
    // face Left, which puts the building one cell to the left.
    std::vector<SpawnerNode> spawners;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        for (int c = 0; c < static_cast<int>(rows[static_cast<std::size_t>(r)].size()); ++c) {
            if (rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == 'S') {
                spawners.emplace_back(r, c, Direction::Left, std::vector{ColorName::SkyBlue});
            }
        }
    }
    RulesWorld world({LevelText::Level(rows, {ColorName::PastelRed}, spawners)});
    world.rig.levelController->LoadLevel(0, SkinType::MatchBox);
    EXPECT_EQ(world.game->IsConnectedToBorder(row, col), connected);
}

// The left, right and bottom edges count as border but the top does not: a lone wall at (0,1) is
// not connected, while the corner (0,0) is, by its left side. A chain down column 1 reaches the
// bottom. With S at (1,2) the building fills (1,1) and breaks that chain, because a building is no
// wall. A cell outside the level, such as (9,9), counts as connected.
INSTANTIATE_TEST_SUITE_P(
    LevelController, BorderTest,
    ::testing::Values(std::tuple{std::vector<std::string>{"...", ".#.", "..."}, 1, 1, false},
                      std::tuple{std::vector<std::string>{"...", "...", ".#."}, 2, 1, true},
                      std::tuple{std::vector<std::string>{"#..", "...", "..."}, 0, 0, true},
                      std::tuple{std::vector<std::string>{"..#", "...", "..."}, 0, 2, true},
                      std::tuple{std::vector<std::string>{".#.", "...", "..."}, 0, 1, false},
                      std::tuple{std::vector<std::string>{".#..", ".#..", ".#.."}, 0, 1, true},
                      std::tuple{std::vector<std::string>{".#..", "..S.", ".#.."}, 0, 1, false},
                      std::tuple{std::vector<std::string>{"R...", "....", "...."}, 9, 9, true}));

}  // namespace
