#include <gtest/gtest.h>

#include <string>

#include "engine/render/Bitmap.h"
#include "game/board/LevelController.h"
#include "game/board/Person.h"
#include "game/look/LookLights.h"
#include "tests/unit/look/LookWindow.h"
#include "tests/unit/look/SampleLevelScene.h"

namespace {

LevelConfig SampleLevel() {
    return SampleLevelScene::Level(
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

TEST(LookScreenshot, SampleLevel) {
    for (auto [width, height] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
        engine::GlRenderer* renderer = LookWindow::Renderer(width, height);
        ASSERT_NE(renderer, nullptr);
        LookLights::ApplyAmbient(renderer->lighting());
        SampleLevelScene scene(SampleLevel(), SkinType::MatchBox);
        scene.Frames(120);
        renderer->DrawFrame();
        const std::string path =
            "/tmp/look_level_" + std::to_string(width) + "x" + std::to_string(height) + ".png";
        ASSERT_TRUE(renderer->ReadFrame().WritePng(path));
        RecordProperty("screenshot", path);
        std::printf("draw calls %zu, instances %zu, triangles %zu\n",
                    renderer->lastFrameStats().drawCalls, renderer->lastFrameStats().instances,
                    renderer->lastFrameStats().triangles);
    }
}

}  // namespace
