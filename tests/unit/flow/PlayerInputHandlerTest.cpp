/*
 * Checks how screen touches become world points and events, and when the pointer counts as over
 * the interface. The fixture puts a floor and a figure under a camera that looks straight down,
 * and records the handler's tap and drag events in two vectors. Some tests ask the handler
 * directly for a world point; others inject pointer input and run a frame, after which the events
 * or the pointer check are read. The game's input switch holds back taps but lets drags through.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/input/TouchState.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/flow/GameManager.h"
#include "game/input/MouseOverUICheck.h"
#include "game/input/PlayerInputHandler.h"
#include "tests/unit/flow/FlowFixture.h"

namespace {

// Layer numbers given to the handler through SetLayers; they must differ, so the figure can be
// masked out while the floor stays in, and lie between 0 and 31.
constexpr int Ground = 8;
constexpr int Figures = 9;

// A camera straight above one board cell with its floor and a standing figure.
class PlayerInputHandlerTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        game = &MakeGame();
        engine::GameObject& eye = engine::GameObject::Create("Main Camera");
        eye.transform().SetPosition({0.5f, 10.0f, -0.5f});
        eye.transform().SetRotation(engine::Quaternions::Euler(90.0f, 0.0f, 0.0f));
        camera = &eye.AddComponent<engine::Camera>();
        camera->SetPixelSize(540, 960);

        engine::GameObject& floor = engine::GameObject::Create("Floor");
        floor.SetLayer(Ground);
        auto& floorBox = floor.AddComponent<engine::BoxCollider>();
        // With the size left at its default, the top face lies at y 0, the height expected once
        // the figure is masked out.
        floorBox.SetCenter({0.5f, -0.5f, -0.5f});

        figure = &engine::GameObject::Create("Figure");
        figure->SetLayer(Figures);
        figure->transform().SetPosition({0.5f, 0.0f, -0.5f});
        auto& figureBox = figure->AddComponent<engine::BoxCollider>();
        // Centre 0.6 and height 1.2 make the box span y 0 to 1.2, so a ray from above meets it at
        // 1.2.
        figureBox.SetCenter({0.0f, 0.6f, 0.0f});
        figureBox.SetSize({0.6f, 1.2f, 0.6f});

        handler = &Make<PlayerInputHandler>("TouchInput");
        handler->SetMainCamera(camera);
        handler->SetLayers(Ground, Figures);
        taps = PlayerInputHandler::OnTouchPerformed.Subscribe(
            [this](engine::Vector3 point) { tapped.push_back(point); });
        drags = PlayerInputHandler::OnTouchDragged.Subscribe(
            [this](const engine::TouchState& touch) { dragged.push_back(touch); });
        Frames(1);
    }

    // Half of 540 by 960, so the ray runs straight down the camera's axis through x 0.5 and z
    // -0.5, where the figure stands on the floor.
    static engine::Vector2 Centre() { return {270.0f, 480.0f}; }

    GameManager* game = nullptr;
    engine::Camera* camera = nullptr;
    engine::GameObject* figure = nullptr;
    PlayerInputHandler* handler = nullptr;
    std::vector<engine::Vector3> tapped;
    std::vector<engine::TouchState> dragged;
    engine::ScopedConnection taps;
    engine::ScopedConnection drags;
};

TEST_F(PlayerInputHandlerTest, RegistersWithTheGameObject) {
    EXPECT_EQ(game->GetPlayerInputHandler(), handler);
}

TEST_F(PlayerInputHandlerTest, TheMaskDecidesWhetherAFigureOrTheFloorIsHit) {
    // Figures are in the mask from the start, and the nearest hit wins: the figure's top at 1.2
    // hides the floor at 0 until its layer is removed.
    EXPECT_NEAR(handler->TouchToWorldPosition(Centre()).y, 1.2f, 1e-4f);
    handler->RemovePlayerLayer();
    const engine::Vector3 floor = handler->TouchToWorldPosition(Centre());
    EXPECT_NEAR(floor.y, 0.0f, 1e-4f);
    EXPECT_NEAR(floor.x, 0.5f, 1e-4f);
    EXPECT_NEAR(floor.z, -0.5f, 1e-4f);
    handler->AddPlayerLayer();
    EXPECT_NEAR(handler->TouchToWorldPosition(Centre()).y, 1.2f, 1e-4f);
}

TEST_F(PlayerInputHandlerTest, ATapOnNothingGivesTheMissPoint) {
    // A ray through the screen's corner passes beside the one-cell floor. A null camera gives the
    // same miss point instead of a crash.
    EXPECT_EQ(handler->TouchToWorldPosition({5.0f, 5.0f}), engine::Vector3(-1.0f, -1.0f, -1.0f));
    handler->SetMainCamera(nullptr);
    EXPECT_EQ(handler->TouchToWorldPosition(Centre()), engine::Vector3(-1.0f, -1.0f, -1.0f));
}

TEST_F(PlayerInputHandlerTest, TapsWaitForTheInputGateButDragsDoNot) {
    game->SetInput(false);
    // Press, move and release are injected before a single frame, yet the drag event must still
    // report the phases in order, from Began to Ended.
    input->InjectPress(Centre());
    input->InjectMove(Centre() + engine::Vector2(0.0f, 40.0f));
    input->InjectRelease(Centre() + engine::Vector2(0.0f, 40.0f));
    Frames(1);
    EXPECT_TRUE(tapped.empty());
    ASSERT_FALSE(dragged.empty());
    EXPECT_EQ(dragged.front().phase, engine::TouchPhase::Began);
    EXPECT_EQ(dragged.back().phase, engine::TouchPhase::Ended);

    game->SetInput(true);
    input->InjectTap(Centre());
    Frames(1);
    // Exactly one tap shows that the press made while input was off was dropped, not kept until
    // the switch came back on.
    ASSERT_EQ(tapped.size(), 1u);
    EXPECT_NEAR(tapped[0].y, 1.2f, 1e-4f);
}

TEST_F(PlayerInputHandlerTest, LayersOutsideTheMaskRangeAreRefused) {
    const std::uint32_t mask = handler->GetRaycastMask();
    // The mask has 32 bits, so layer 32 has none. The call is refused as a whole: the valid second
    // layer, 1, must not reach the mask either.
    handler->SetLayers(32, 1);
    EXPECT_EQ(handler->GetRaycastMask(), mask);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Input layers must be between 0 and 31"));
}

TEST_F(PlayerInputHandlerTest, ThePointerIsOverTheInterfaceOnlyAboveItsLayer) {
    engine::Canvas canvas(*interface, "Test");
    auto& panel = canvas.root().CreateChild<engine::Image>("Panel");
    // Large enough to cover the screen's centre while leaving the point (5, 5) free.
    panel.SetSizeDelta({400.0f, 400.0f});
    interface->SetScreenSize({540.0f, 960.0f});

    input->InjectMove(Centre());
    Frames(1);
    EXPECT_TRUE(MouseOverUICheck::IsPointerOverUIElement());
    // No frame runs between this change and the check, so the panel's layer must be read at the
    // time of asking.
    panel.SetLayer(0);
    EXPECT_FALSE(MouseOverUICheck::IsPointerOverUIElement());
    panel.SetLayer(MouseOverUICheck::UILayer);
    input->InjectMove({5.0f, 5.0f});
    Frames(1);
    EXPECT_FALSE(MouseOverUICheck::IsPointerOverUIElement());
    EXPECT_FALSE(MouseOverUICheck::IsPointerOverUIElement({}));
}

}  // namespace
