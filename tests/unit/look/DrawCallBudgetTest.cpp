/*
 * Draws the largest board through the GL renderer and keeps its draw calls within a budget, first
 * plain and then with the colour-blind prints. FullBoard describes the level, SampleLevelScene
 * builds and steps it, and the statistics are read after each DrawFrame, before the next one is
 * drawn.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/GlRenderer.h"
#include "game/board/Person.h"
#include "game/board/WaitingLine.h"
#include "game/look/LookLights.h"
#include "tests/support/LevelText.h"
#include "tests/unit/look/LookWindow.h"
#include "tests/unit/look/SampleLevelScene.h"

namespace {

// The biggest board there is, every cell used: passengers of all colours, walls of every shape
// (with fences and props), spawners with their houses and labels.
LevelConfig FullBoard() {
    const std::string colors = "RGBYODVPAW";
    std::vector<std::string> rows;
    for (int r = 0; r < 16; ++r) {
        std::string row;
        for (int c = 0; c < 16; ++c) {
            // The first pattern puts single walls in rows 2, 6, 10 and 14 at columns 1, 6 and 11.
            // The second puts pairs in rows 4 and 10 at columns 3–4 and 10–11.
            const bool wall =
                (r % 4 == 2 && c % 5 == 1) || (r % 6 == 4 && c % 7 >= 3 && c % 7 <= 4);
            // The shift of three per row keeps neighbours different both ways: row 0 starts with R
            // and row 1 with Y.
            row.push_back(wall ? '#' : colors[static_cast<std::size_t>(r * 3 + c) % colors.size()]);
        }
        rows.push_back(row);
    }
    // The S cells match the positions of the SpawnerNode entries below, and the cell each spawner
    // faces is walled.
    rows[5][15] = 'S';
    rows[5][14] = '#';
    rows[11][0] = 'S';
    rows[12][0] = '#';
    return LevelText::Level(
        rows, {ColorName::PastelRed, ColorName::SkyBlue, ColorName::Yellow},
        {SpawnerNode(5, 15, Direction::Left,
                     {ColorName::Orange, ColorName::Violet, ColorName::White}),
         SpawnerNode(11, 0, Direction::Down, {ColorName::SkyBlue, ColorName::AquaGreen})});
}

TEST(DrawCallBudget, AFullBoardDrawsInAFewDozenCalls) {
    engine::GlRenderer* renderer = LookWindow::Renderer(540, 960);
    ASSERT_NE(renderer, nullptr);
    LookLights::ApplyAmbient(renderer->lighting());
    SampleLevelScene scene(FullBoard(), SkinType::TheHook);
    scene.rig.waitingLine->AddMoreNodes(10);
    scene.Frames(60);
    int figures = 0;
    for (int r = 0; r < 16; ++r) {
        for (int c = 0; c < 16; ++c) {
            figures += scene.grid().GetNode(r, c)->GetPerson() ? 1 : 0;
        }
    }
    // The layout has 19 pattern walls and 4 cells set by hand, leaving 233 of 256 for passengers.
    ASSERT_GT(figures, 200);
    renderer->DrawFrame();
    const engine::FrameStats& stats = renderer->lastFrameStats();
    std::printf("full board: %d figures, %zu draw calls, %zu instances, %zu triangles\n", figures,
                stats.drawCalls, stats.instances, stats.triangles);
    // Shows that the figures really were drawn, in more than six parts apiece, so a low call count
    // comes from batching and not from missing figures.
    EXPECT_GT(stats.instances, static_cast<std::size_t>(figures) * 6);
    EXPECT_LE(stats.drawCalls, 60u);
    ASSERT_TRUE(renderer->ReadFrame().WritePng("/tmp/look_full_board_540x960.png"));

    // The colour-blind prints add a batch per colour and print place.
    scene.game->UpdateColorBlindMarkers(true);
    scene.Frames(1);
    renderer->DrawFrame();
    const engine::FrameStats& marked = renderer->lastFrameStats();
    std::printf("with colour-blind markers: %zu draw calls, %zu instances, %zu triangles\n",
                marked.drawCalls, marked.instances, marked.triangles);
    EXPECT_LE(marked.drawCalls, 90u);
    ASSERT_TRUE(renderer->ReadFrame().WritePng("/tmp/look_markers_full_board_540x960.png"));
}

}  // namespace
