/*
 * Checks the editor's phone preview at three levels: the rectangle of the phone's screen inside a
 * window, the camera frame that decides whether a board fits that screen, and the gameplay panel
 * drawn on it. The preview is switched on and off with EditorCommand::ToggleGameCamera. After the
 * command the tests run some frames, and the panel test also calls Refresh, before they read the
 * result. The phone has its own aspect, so the shape of the editor's window must not affect the
 * framing.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Find.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/authoring/EditorKeymap.h"
#include "game/authoring/EditorPanels.h"
#include "game/authoring/PhonePreview.h"
#include "tests/unit/authoring/EditorWorld.h"

namespace {

// Only the two dimensions are overwritten; the characters and passengers still describe one row of
// three. Such a level suits a check that depends on the board's size, not on its cells.
LevelConfig Board(int rows, int cols) {
    LevelConfig level = LevelText::Level({"RRR"}, {ColorName::PastelRed});
    level.rowCount = rows;
    level.colCount = cols;
    return level;
}

TEST(PhonePreview, TheScreenIsAFullHeightPortraitInTheMiddle) {
    const engine::Rect2D phone = PhonePreview::ScreenRect({1280.0f, 800.0f});
    EXPECT_FLOAT_EQ(phone.height, 800.0f);
    // At 9:16 a height of 800 gives 800 * 9 / 16 = 450. Centred in 1280 the phone runs from x =
    // 415 to x = 865.
    EXPECT_FLOAT_EQ(phone.width, 450.0f);
    EXPECT_FLOAT_EQ(phone.center().x, 640.0f);
    EXPECT_FLOAT_EQ(phone.y, 0.0f);
}

TEST(PhonePreview, TheFitIsJudgedThroughTheFrameTheGameCameraHas) {
    engine::Runtime runtime(std::make_unique<engine::ManualClock>());
    auto& camera = engine::GameObject::Create("GameCamera").AddComponent<engine::VirtualCamera>();
    camera.SetFieldOfView(40.0f);
    // The row-count frame alone leaves a wide board's sides off a phone; the game's framing
    // pulls back until it fits.
    const BoardFrame classic = BoardFraming::ClassicFrame(16);
    camera.SetFollowOffset(classic.followOffset);
    camera.SetTrackedObjectOffset(classic.trackedOffset);
    EXPECT_FALSE(PhonePreview::BoardFits(camera, Board(16, 16)));
    // The 40 here must match the field of view set on the camera above, or the frame would be
    // computed for a different view. The same camera and board are then judged again, so only the
    // framing differs between the two results.
    const BoardFrame framed = BoardFraming::Frame(16, 16, 40.0f, PhonePreview::Aspect);
    camera.SetFollowOffset(framed.followOffset);
    camera.SetTrackedObjectOffset(framed.trackedOffset);
    EXPECT_TRUE(PhonePreview::BoardFits(camera, Board(16, 16)));
}

TEST(PhonePreview, TheEditorFramesTheLevelForAPhoneWhateverTheWindow) {
    // Three rows of twelve: "RRR" followed by nine dots, then two rows of dots. Such a wide, low
    // board needs the pull back on a portrait screen.
    const std::string wide(12, '.');
    EditorWorld world(
        {LevelText::Level({"RRR" + wide.substr(3), wide, wide}, {ColorName::PastelRed})});
    // A desktop window's shape, on which the row-count frame would do.
    engine::Camera::main()->SetPixelSize(1280, 800);
    world.editor->Execute({EditorCommand::ToggleGameCamera});
    world.Frames(2);
    // PhoneFits returns an optional. This line asks whether there is a verdict at all, and the
    // next one what the verdict is.
    ASSERT_TRUE(world.editor->PhoneFits());
    EXPECT_TRUE(*world.editor->PhoneFits());
    EXPECT_TRUE(world.editor->Messages().Contains(
        "Phone preview (9:16): the whole board lies between the top bar and the powerup bar"));
    // The game camera's frame is the one the game computes for a portrait screen, not for the
    // shape of the window the editor draws in.
    engine::VirtualCamera* game = nullptr;
    for (engine::VirtualCamera* camera : engine::FindObjectsOfType<engine::VirtualCamera>()) {
        // The game camera is recognised by its priority above zero, which it has while the game
        // view is switched on.
        if (camera->priority() > 0) {
            game = camera;
        }
    }
    ASSERT_NE(game, nullptr);
    const BoardFrame expected =
        BoardFraming::Frame(3, 12, game->fieldOfView(), PhonePreview::Aspect);
    // Guards the fixture. If both ways of framing gave the same offset, the comparisons below
    // would pass whichever one the editor used.
    ASSERT_NE(expected.followOffset, BoardFraming::ClassicFrame(3).followOffset)
        << "the fixture fits a phone without pulling back, so it proves nothing";
    EXPECT_EQ(game->followOffset(), expected.followOffset);
    EXPECT_EQ(game->trackedObjectOffset(), expected.trackedOffset);

    world.editor->Execute({EditorCommand::ToggleGameCamera});
    world.Frames(1);
    // With the game view off the optional is empty: there is no verdict, which is different from a
    // board that does not fit.
    EXPECT_FALSE(world.editor->PhoneFits());
}

// The flags are indexed by the numeric value of Powerup, and the test casts its loop counter to
// that type.
struct PreviewCase {
    int levelNumber;
    std::array<bool, PowerupCount> locked;
};

class PhonePreviewPanel : public ::testing::TestWithParam<PreviewCase> {};

// The preview draws the game's own gameplay panel on the phone's screen: the level's number,
// each powerup as a player of that level finds it, the bars inside the phone, and no tap taken
// from the board behind.
TEST_P(PhonePreviewPanel, ShowsTheGamesBarsOnThePhoneScreen) {
    const PreviewCase& c = GetParam();
    // The list holds as many copies as the level's number, so that the level with that number
    // exists and is the last one.
    std::vector<LevelConfig> levels(static_cast<std::size_t>(c.levelNumber),
                                    LevelText::Level({"RRR"}, {ColorName::PastelRed}));
    EditorWorld world(levels, c.levelNumber);
    engine::UISystem ui;
    ui.SetScreenSize({1280.0f, 800.0f});
    EditorKeymap keymap;
    EditorPanels panels(ui, *world.editor, keymap);
    panels.Refresh();
    // The canvas must stay hidden until the preview is asked for.
    EXPECT_FALSE(panels.PhoneCanvas().root().activeSelf());

    world.editor->Execute({EditorCommand::ToggleGameCamera});
    world.Frames(2);
    panels.Refresh();
    const engine::Rect2D phone = PhonePreview::ScreenRect(ui.screenSize());
    ASSERT_TRUE(panels.PhoneCanvas().root().activeSelf());
    EXPECT_EQ(panels.PhoneCanvas().screenRect(), phone);
    const GameplayPanel& gameplay = panels.PhoneGameplay();
    EXPECT_EQ(gameplay.LevelNumberText()->text(), std::to_string(c.levelNumber));
    // The y axis points up here, so the top of the powerup bar is measured from the phone's lower
    // edge. BoardBottom is the share of the height at which the board's area begins.
    const float barTop = phone.y + phone.height * PhonePreview::BoardBottom;
    for (int i = 0; i < PowerupCount; ++i) {
        const GameplayPanel::Tile& tile = gameplay.GetTile(static_cast<Powerup>(i));
        EXPECT_EQ(tile.faces.lockGroupTransform->activeSelf(), c.locked[i]) << i;
        // Lock and price exclude each other: a locked tile shows no price, an unlocked one does.
        EXPECT_EQ(tile.priceText->activeSelf(), !c.locked[i]) << i;
        const engine::Rect2D box = tile.button->ScreenBounds();
        EXPECT_GE(box.x, phone.x) << i;
        EXPECT_LE(box.max().x, phone.max().x) << i;
        // Half a pixel is allowed for rounding in the layout.
        EXPECT_LE(box.max().y, barTop + 0.5f) << i << ": the tile reaches over the board";
        // The centre of a tile is where a hit would be most likely. Other canvases may answer
        // there, but the preview's own must not.
        for (const engine::UIRaycastHit& hit : ui.RaycastAll(box.center())) {
            EXPECT_NE(hit.canvas, &panels.PhoneCanvas()) << "the preview took a tap";
        }
    }
    const engine::Rect2D topBar = gameplay.TopBar()->ScreenBounds();
    EXPECT_NEAR(topBar.max().y, phone.max().y, 0.5f);
    EXPECT_NEAR(topBar.width, phone.width, 0.5f);
}

// Level 1 has all three powerups locked, level 10 has the first one open, and level 35 has all of
// them open.
INSTANTIATE_TEST_SUITE_P(Levels, PhonePreviewPanel,
                         ::testing::Values(PreviewCase{1, {true, true, true}},
                                           PreviewCase{10, {false, true, true}},
                                           PreviewCase{35, {false, false, false}}));

}  // namespace
