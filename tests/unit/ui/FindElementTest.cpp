/*
 * Looks elements up by text across canvases, as a tool that taps by name would. A bare name
 * matches at any depth, while a path names consecutive levels and may begin at a canvas or below
 * it. Canvases are searched from the top down, and hidden elements are skipped unless the second
 * argument asks for them.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {

TEST(FindElement, ByNameOrPathTopmostCanvasFirst) {
    UISystem ui;
    ui.SetScreenSize({540, 960});
    Canvas menu(ui, "Menu");
    Canvas popup(ui, "Popup", 10);
    UIElement& tabs = menu.root().CreateChild("Tabs");
    Image& shop = tabs.CreateChild<Image>("Shop");
    shop.SetAnchoredPosition({-300, 0});
    Image& close = popup.root().CreateChild<Image>("Close");
    Image& menuClose = menu.root().CreateChild<Image>("Close");

    EXPECT_EQ(ui.FindElement("Shop"), &shop);
    EXPECT_EQ(ui.FindElement("Close"), &close) << "the popup is on top";
    EXPECT_EQ(ui.FindElement("Menu/Close"), &menuClose);
    EXPECT_EQ(ui.FindElement("Menu/Tabs/Shop"), &shop);
    EXPECT_EQ(ui.FindElement("Tabs/Shop"), &shop) << "a path may start below the canvas";
    EXPECT_EQ(ui.FindElement("Popup/Shop"), nullptr);
    EXPECT_EQ(ui.FindElement("Nothing"), nullptr);
    // A canvas's root carries the canvas's name, so that name alone finds the root.
    EXPECT_EQ(ui.FindElement("Menu"), &menu.root());

    // The screen point QA taps for an element is its centre: 120, 480 for Shop.
    EXPECT_EQ(ui.FindElement("Shop")->ScreenCenter(), Vector2(120, 480));
}

TEST(FindElement, HiddenAndDestroyedElementsAreSkipped) {
    UISystem ui;
    Canvas canvas(ui, "Main");
    UIElement& panel = canvas.root().CreateChild("Panel");
    UIElement& hiddenPlay = panel.CreateChild("Play");
    UIElement& visiblePlay = canvas.root().CreateChild("Play");
    panel.SetActive(false);
    EXPECT_EQ(ui.FindElement("Play"), &visiblePlay);
    // With hidden elements included, the one under Panel wins because Panel comes before
    // visiblePlay in the tree.
    EXPECT_EQ(ui.FindElement("Play", true), &hiddenPlay);
    EXPECT_EQ(ui.FindElement("Main/Panel/Play"), nullptr);
    EXPECT_EQ(ui.FindElement("Main/Panel/Play", true), &hiddenPlay);
    visiblePlay.Destroy();
    EXPECT_EQ(ui.FindElement("Play"), nullptr);
    canvas.root().SetActive(false);
    EXPECT_EQ(ui.FindElement("Panel"), nullptr);
}

}  // namespace
