#include <gtest/gtest.h>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Find.h"
#include "engine/render/Camera.h"
#include "game/authoring/PhonePreview.h"
#include "tests/unit/authoring/EditorWorld.h"

namespace {

LevelConfig Board(int rows, int cols) {
    LevelConfig level = LevelText::Level({"RRR"}, {ColorName::PastelRed});
    level.rowCount = rows;
    level.colCount = cols;
    return level;
}

TEST(PhonePreview, TheScreenIsAFullHeightPortraitInTheMiddle) {
    const engine::Rect2D phone = PhonePreview::ScreenRect({1280.0f, 800.0f});
    EXPECT_FLOAT_EQ(phone.height, 800.0f);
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
    const BoardFrame framed = BoardFraming::Frame(16, 16, 40.0f, PhonePreview::Aspect);
    camera.SetFollowOffset(framed.followOffset);
    camera.SetTrackedObjectOffset(framed.trackedOffset);
    EXPECT_TRUE(PhonePreview::BoardFits(camera, Board(16, 16)));
}

TEST(PhonePreview, TheEditorFramesTheLevelForAPhoneWhateverTheWindow) {
    const std::string wide(12, '.');
    EditorWorld world(
        {LevelText::Level({"RRR" + wide.substr(3), wide, wide}, {ColorName::PastelRed})});
    // A desktop window's shape, on which the row-count frame would do.
    engine::Camera::main()->SetPixelSize(1280, 800);
    world.editor->Execute({EditorCommand::ToggleGameCamera});
    world.Frames(2);
    ASSERT_TRUE(world.editor->PhoneFits());
    EXPECT_TRUE(*world.editor->PhoneFits());
    EXPECT_TRUE(world.editor->Messages().Contains(
        "Phone preview (9:16): the whole board lies between the top bar and the powerup bar"));
    // The game camera's frame is the one the game computes for a portrait screen, not for the
    // shape of the window the editor draws in.
    engine::VirtualCamera* game = nullptr;
    for (engine::VirtualCamera* camera : engine::FindObjectsOfType<engine::VirtualCamera>()) {
        if (camera->priority() > 0) {
            game = camera;
        }
    }
    ASSERT_NE(game, nullptr);
    const BoardFrame expected =
        BoardFraming::Frame(3, 12, game->fieldOfView(), PhonePreview::Aspect);
    ASSERT_NE(expected.followOffset, BoardFraming::ClassicFrame(3).followOffset)
        << "the fixture fits a phone without pulling back, so it proves nothing";
    EXPECT_EQ(game->followOffset(), expected.followOffset);
    EXPECT_EQ(game->trackedObjectOffset(), expected.trackedOffset);

    world.editor->Execute({EditorCommand::ToggleGameCamera});
    world.Frames(1);
    EXPECT_FALSE(world.editor->PhoneFits());
}

}  // namespace
