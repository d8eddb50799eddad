#include <gtest/gtest.h>

#include <string>

#include "engine/render/Bitmap.h"
#include "game/board/GridNode.h"
#include "game/board/Person.h"
#include "game/look/LookLights.h"
#include "tests/unit/look/LookWindow.h"
#include "tests/unit/look/SampleLevelScene.h"

namespace {

LevelConfig TenColours() {
    return SampleLevelScene::Level(
        {
            "R.G.B.Y.O",
            ".........",
            "D.V.P.A.W",
            "#.......#",
            "....#....",
            ".R.G.Y.B.",
            "#.......#",
        },
        {ColorName::AquaGreen, ColorName::SkyBlue, ColorName::Yellow});
}

engine::Bitmap Zoom(const engine::Bitmap& image, int x0, int y0, int w, int h, int scale) {
    engine::Bitmap out(w * scale, h * scale);
    for (int y = 0; y < h * scale; ++y) {
        for (int x = 0; x < w * scale; ++x) {
            const std::size_t from =
                (static_cast<std::size_t>(y0 + y / scale) * image.width() + x0 + x / scale) * 4;
            const std::size_t to = (static_cast<std::size_t>(y) * out.width() + x) * 4;
            for (int k = 0; k < 4; ++k) {
                out.bytes()[to + k] = image.bytes()[from + k];
            }
        }
    }
    return out;
}

TEST(ColorMarkerScreenshot, Explore) {
    engine::GlRenderer* renderer = LookWindow::Renderer(540, 960);
    ASSERT_NE(renderer, nullptr);
    LookLights::ApplyAmbient(renderer->lighting());
    SampleLevelScene scene(TenColours(), SkinType::MatchBox);
    scene.game->UpdateColorBlindMarkers(true);
    scene.Frames(150);
    for (int i = 0; i < 4; ++i) {
        scene.grid().GetNode(5, 1 + 2 * i)->GetPerson()->SetHeadWear(i);
    }
    scene.Frames(2);
    renderer->DrawFrame();
    engine::Bitmap image = renderer->ReadFrame();
    ASSERT_TRUE(image.WritePng("/tmp/colourblind/explore.png"));
    Zoom(image, 0, 380, 540, 170, 3).WritePng("/tmp/colourblind/explore_zoom.png");
    Zoom(image, 0, 140, 360, 80, 4).WritePng("/tmp/colourblind/explore_cars.png");
    Zoom(image, 0, 630, 540, 90, 3).WritePng("/tmp/colourblind/explore_hats.png");
    Zoom(image, 170, 650, 80, 60, 8).WritePng("/tmp/colourblind/explore_party.png");
}

}  // namespace
