/*
 * Plays a hand-written level through real touch input, draws it in several skins and sizes, and
 * tests the picture by reading single pixels back. The layout text, the tapped cells and the
 * probed cells refer to one another by row and column, so they have to change together. World
 * points reach the image through the scene's own camera, which ties the probes to the framing as
 * well as to the models. A separate test counts the scenery pieces and needs no renderer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "engine/math/Hsv.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "game/board/LevelController.h"
#include "game/board/Person.h"
#include "game/board/Vehicle.h"
#include "game/board/VehicleQueue.h"
#include "game/look/LookLights.h"
#include "tests/support/LevelText.h"
#include "tests/unit/look/LookWindow.h"
#include "tests/unit/look/SampleLevelScene.h"

namespace {

// Rows count from the top and columns from the left, both from 0. The spawner node names row 2,
// column 7, which is where the S stands in the text; moving one means moving the other.
LevelConfig SampleLevel() {
    return LevelText::Level(
        {
            "RB.Y#GGRV",
            ".##.#.B.P",
            "G.#....S#",
            "...#.R.Y.",
            "B#...##.G",
            ".#.V...A.",
            "O...#.B.R",
        },
        {ColorName::PastelRed, ColorName::SkyBlue, ColorName::Yellow},
        {SpawnerNode(
            2, 7, Direction::Right,
            {ColorName::SkyBlue, ColorName::Yellow, ColorName::Orange, ColorName::Violet})});
}

// Rows run towards negative z and a cell is one unit wide, so row 3, column 5 has its centre at
// (5.5, 0, -3.5).
engine::Vector3 CellCentre(int row, int col) {
    return {static_cast<float>(col) + 0.5f, 0.0f, -(static_cast<float>(row) + 0.5f)};
}

// The sample level a moment into play: one passenger has boarded the first car, a second is on
// its way to a waiting slot.
void Play(SampleLevelScene& scene) {
    // The frame counts are part of the result: 80 frames let the first passenger get into the car,
    // while 12 stop the scene with the second still under way. The screenshot test asserts exactly
    // one passenger aboard after this.
    scene.Frames(150);
    scene.rig.levelController->HandleTouchInput(CellCentre(0, 0));
    scene.Frames(80);
    scene.rig.levelController->HandleTouchInput(CellCentre(0, 7));
    scene.Frames(12);
}

std::string ShotPath(const std::string& name, int width, int height) {
    return "/tmp/look_" + name + "_" + std::to_string(width) + "x" + std::to_string(height) +
           ".png";
}

// The scene around the board is built once: a second track, station or park would draw on top of
// the first and double what the frame costs.
TEST(LookScreenshot, TheSceneryStandsOnce) {
    SampleLevelScene scene(SampleLevel(), SkinType::MatchBox);
    // Looking up a name that was not found yields 0, so a missing piece fails the test just as a
    // doubled one does.
    std::map<std::string, int> pieces;
    for (const engine::Transform* child : scene.rig.environment->transform().children()) {
        ++pieces[child->gameObject().name()];
    }
    for (const char* name : {"Track", "Station", "Ground", "Backdrop"}) {
        EXPECT_EQ(pieces[name], 1) << name;
    }
}

TEST(LookScreenshot, SampleLevelInEverySkin) {
    struct View {
        SkinType skin;
        int width;
        int height;
    };
    const View shots[] = {{SkinType::MatchBox, 540, 960},
                          {SkinType::MatchBox, 1080, 1920},
                          {SkinType::TheGoat, 540, 960},
                          {SkinType::TheHook, 540, 960},
                          {SkinType::TheFrog, 540, 960}};
    for (const View& shot : shots) {
        engine::GlRenderer* renderer = LookWindow::Renderer(shot.width, shot.height);
        ASSERT_NE(renderer, nullptr);
        LookLights::ApplyAmbient(renderer->lighting());
        SampleLevelScene scene(SampleLevel(), shot.skin);
        Play(scene);
        ASSERT_EQ(scene.rig.vehicleQueue->GetActiveVehicle()->GetPassengerCount(), 1);
        renderer->DrawFrame();
        const std::string path =
            ShotPath("level_" + SkinTypeName(shot.skin), shot.width, shot.height);
        // The PNG is written before the pixel checks, so a failed check still leaves its picture
        // to look at.
        const engine::Bitmap image = renderer->ReadFrame();
        ASSERT_TRUE(image.WritePng(path));
        const engine::Camera& camera = *scene.rig.mainCamera;
        auto pixel = [&](const engine::Vector3& world) {
            // Screen y counts from the bottom and image rows from the top: at height 960, a screen
            // y of 100.4 reads row 859.
            const engine::Vector3 screen = camera.WorldToScreenPoint(world);
            return engine::Hsv::FromColor(image.At(
                static_cast<int>(screen.x), image.height() - 1 - static_cast<int>(screen.y)));
        };
        // An empty floor cell shows its pale tile, a passenger its colour (seen from above,
        // its head), a wall its grass.
        const engine::Hsv tile = pixel(CellCentre(3, 1) + engine::Vector3(0.2f, 0.0f, 0.2f));
        EXPECT_LT(tile.s, 0.2f);
        EXPECT_GT(tile.v, 0.8f);
        const engine::Hsv red = pixel(CellCentre(3, 5) + engine::Vector3(0.0f, 0.9f, 0.0f));
        const engine::Hsv table =
            engine::Hsv::FromColor(scene.game->GetColor(ColorName::PastelRed));
        // Hue is a circle from 0 to 1, so 0.98 and 0.01 are 0.03 apart, not 0.97.
        EXPECT_LT(std::min(std::fabs(red.h - table.h), 1.0f - std::fabs(red.h - table.h)), 0.05f);
        EXPECT_GT(red.s, 0.3f);
        const engine::Hsv grass = pixel(CellCentre(3, 3) + engine::Vector3(0.3f, 0.36f, -0.3f));
        EXPECT_GT(grass.h, 0.2f);
        EXPECT_LT(grass.h, 0.4f);
        std::printf("%s: %zu draw calls, %zu instances\n", path.c_str(),
                    renderer->lastFrameStats().drawCalls, renderer->lastFrameStats().instances);
    }
}

}  // namespace
