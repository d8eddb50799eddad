/*
 * Checks the order in which one tap reaches the interface and the input actions when both exist,
 * and that input also works alone. The input system passes each press and release to the UI first,
 * then to the action handlers, which can then ask the UI whether the point is covered.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {

// A tap reaches the interface before the actions, as the board's handlers expect.
TEST(InterfaceFirst, ButtonsSeeTheTapBeforeTheActions) {
    UISystem ui;
    Canvas canvas(ui, "Main");
    InputSystem input;
    Image& play = canvas.root().CreateChild<Image>("Play");
    play.SetSizeDelta({300, 120});
    std::vector<std::string> order;
    play.AddButton().OnPress.Subscribe(
        [&](const PointerEvent&) { order.push_back("button press"); });
    play.button()->OnClick.Subscribe([&] { order.push_back("button click"); });
    std::vector<bool> overUI;
    input.FindAction("TouchPress")->OnPerformed.Subscribe([&](const InputActionContext&) {
        order.push_back("action press");
        overUI.push_back(
            ui.IsPointerOverUI(input.FindAction("TouchPosition")->ReadValue<Vector2>()));
    });
    input.FindAction("TouchPress")->OnCanceled.Subscribe([&](const InputActionContext&) {
        order.push_back("action release");
    });

    // The first tap hits the image and the second misses it, so the second adds action lines
    // without button lines, and overUI reads true, then false.
    input.InjectTap(play.ScreenCenter());
    input.InjectTap({50, 50});
    input.Update();
    EXPECT_EQ(order,
              (std::vector<std::string>{"button press", "action press", "button click",
                                        "action release", "action press", "action release"}));
    EXPECT_EQ(overUI, (std::vector<bool>{true, false}));
}

TEST(InterfaceFirst, InputWorksWithoutAnInterface) {
    // Makes sure no interface is left over from another test, since one would make this test pass
    // without proving its point.
    ASSERT_FALSE(UISystem::Exists());
    InputSystem input;
    int presses = 0;
    input.FindAction("TouchPress")->OnPerformed.Subscribe([&](const auto&) { ++presses; });
    input.InjectTap({1, 1});
    input.Update();
    EXPECT_EQ(presses, 1);
}

}  // namespace
