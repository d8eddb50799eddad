/*
 * Drives two scripts that attach to a button through simulated pointer input. One plays a click
 * sound and needs a button that is already there; the other announces the press itself and brings
 * its own button. The tests cover how each follows its enabled flag, and what happens when the
 * button is absent or destroyed while the script lives on.
 */
#include <gtest/gtest.h>

#include "UiSceneFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/behaviours/AeButton.h"
#include "game/ui/behaviours/GenericButtonScript.h"

namespace {

class ButtonScriptsTest : public UiSceneFixture {
protected:
    // Passing false leaves a plain image, for the tests where the script has to cope with a
    // missing button or add one.
    engine::Image& MakeButtonElement(const char* name, bool withButton = true) {
        engine::Image& image = canvas->root().CreateChild<engine::Image>(name);
        image.SetSizeDelta({300.0f, 120.0f});
        if (withButton) {
            image.AddButton();
        }
        return image;
    }
};

}  // namespace

TEST_F(ButtonScriptsTest, AClickingButtonClicksAudiblyOnlyWhileEnabled) {
    BuildSystems();
    engine::Image& element = MakeButtonElement("Play");
    GenericButtonScript& script =
        engine::GameObject::Create("PlayButton").AddComponent<GenericButtonScript>(element);
    EXPECT_EQ(script.GetButton(), element.button());

    Tap(element);
    EXPECT_EQ(Playing(SoundEffect::UiGenericButtonClick), 1);

    script.SetEnabled(false);
    Tap(element);
    EXPECT_EQ(Playing(SoundEffect::UiGenericButtonClick), 1);

    script.SetEnabled(true);
    Tap(element);
    EXPECT_EQ(Playing(SoundEffect::UiGenericButtonClick), 2);

    // A press that is cancelled is no click, so the sound count must not move.
    const engine::PointerEvent pressOnly{element.ScreenCenter(), 2};
    ui.PointerDown(pressOnly);
    ui.PointerCancel(pressOnly.pointerId);
    EXPECT_EQ(Playing(SoundEffect::UiGenericButtonClick), 2);
}

TEST_F(ButtonScriptsTest, AClickingButtonWithoutAButtonWarnsAndStaysQuiet) {
    BuildSystems();
    engine::Image& element = MakeButtonElement("Label", false);
    GenericButtonScript& script =
        engine::GameObject::Create("Label").AddComponent<GenericButtonScript>(element);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "has no button"));
    EXPECT_EQ(script.GetButton(), nullptr);
    Tap(element);
    EXPECT_EQ(Playing(SoundEffect::UiGenericButtonClick), 0);
}

TEST_F(ButtonScriptsTest, AClickingButtonOutlivesItsElement) {
    BuildSystems();
    engine::Image& element = MakeButtonElement("Gone");
    GenericButtonScript& script =
        engine::GameObject::Create("Gone").AddComponent<GenericButtonScript>(element);
    // The script sits on its own object and survives the element. Turning it off and on again
    // afterwards must not reach for the destroyed button.
    element.Destroy();
    EXPECT_EQ(script.GetButton(), nullptr);
    script.SetEnabled(false);
    script.SetEnabled(true);
    RunFrames(1);
}

TEST_F(ButtonScriptsTest, APressDownIsAnnouncedAtThePressBeforeTheClick) {
    engine::Image& element = MakeButtonElement("Hold", false);
    AeButton& button = engine::GameObject::Create("Hold").AddComponent<AeButton>(element);
    // The image was made without a button, so this one was added by the script.
    ASSERT_NE(button.GetButton(), nullptr);
    EXPECT_EQ(button.GetButton(), element.button());

    // Declared before the connections, so it is destroyed after them and their callbacks cannot
    // outlive it.
    std::vector<std::string> order;
    engine::ScopedConnection down = button.onDown().Subscribe([&] { order.push_back("down"); });
    engine::ScopedConnection click =
        element.button()->OnClick.Subscribe([&] { order.push_back("click"); });
    const engine::PointerEvent pointer{element.ScreenCenter(), 1};
    ui.PointerDown(pointer);
    EXPECT_EQ(order, std::vector<std::string>{"down"});
    EXPECT_TRUE(element.button()->isPressed());
    ui.PointerUp(pointer);
    EXPECT_EQ(order, (std::vector<std::string>{"down", "click"}));

    // Disabling the script silences only its own "down"; the button still clicks, which adds the
    // third entry. A button that is not interactable stops both, even with the script enabled
    // again.
    button.SetEnabled(false);
    Tap(element);
    EXPECT_EQ(order, (std::vector<std::string>{"down", "click", "click"}));
    button.SetEnabled(true);
    element.button()->SetInteractable(false);
    Tap(element);
    EXPECT_EQ(order.size(), 3u);
}
