/*
 * Taps the menu's tabs and checks how the strip of three pages slides, which pages are active
 * meanwhile and how the tabs themselves animate. A tap changes the active menu at once, while the
 * positions and the hiding of the other pages settle only when the slide ends. The tests therefore
 * compare snapshots of the three pages on the frames around that end, starting from the main page.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/MenuPages.h"
#include "tests/unit/uimenus/MenuScreensFixture.h"

namespace {

// 0.8 s at 60 frames a second is 48 frames. The tab animation, at 36, is over 12 frames before the
// slide that starts with it.
constexpr int SlideFrames = 48;  // 0.8 s
constexpr int TabFrames = 36;    // 0.6 s

class MenuPagesTest : public MenuScreensFixture {
protected:
    const MenuPages& Pages() { return ui->GetMenuPages(); }

    // The x of each page, compared exactly, so a slide has to end on the precise value and not
    // merely near it.
    struct Strip {
        float shop;
        float main;
        float chest;
        bool operator==(const Strip&) const = default;
    };
    Strip Positions() {
        return {Pages().GetShopPage()->anchoredPosition().x,
                Pages().GetMainPage()->anchoredPosition().x,
                Pages().GetChestPage()->anchoredPosition().x};
    }
    struct Shown {
        bool shop;
        bool main;
        bool chest;
        bool operator==(const Shown&) const = default;
    };
    Shown Visible() {
        return {Pages().GetShopPage()->activeSelf(), Pages().GetMainPage()->activeSelf(),
                Pages().GetChestPage()->activeSelf()};
    }

    // Presses the real button. Challenge would fall into the default branch and press the main
    // tab, so its test calls HandleMenuSwitch directly.
    void Switch(MenuType target) {
        switch (target) {
            case MenuType::Shop:
                Tap("Menu_OnShopButton");
                break;
            case MenuType::Chest:
                Tap("Menu_OnChestButton");
                break;
            default:
                Tap("Menu_OnMenuButton");
                break;
        }
    }
};

}  // namespace

// Every pair of pages, through the tabs: the pages seen on the way show while the strip slides,
// and once it stops the target sits at 0 with its neighbours 1080 apart and only it shown.
TEST_F(MenuPagesTest, EverySwitchSlidesTheStripAndShowsOnlyTheTargetOnceItStops) {
    struct Case {
        MenuType from;
        MenuType to;
        Shown during;
        Strip after;
    };
    // Main lies between Shop and Chest, so a switch between those two shows all three pages. Each
    // final x is the page's offset from the target: with Chest at 0, Main is at -1080 and Shop at
    // -2160.
    const Case cases[] = {
        {MenuType::Main, MenuType::Shop, {true, true, false}, {0.0f, 1080.0f, 2160.0f}},
        {MenuType::Main, MenuType::Chest, {false, true, true}, {-2160.0f, -1080.0f, 0.0f}},
        {MenuType::Shop, MenuType::Main, {true, true, false}, {-1080.0f, 0.0f, 1080.0f}},
        {MenuType::Shop, MenuType::Chest, {true, true, true}, {-2160.0f, -1080.0f, 0.0f}},
        {MenuType::Chest, MenuType::Main, {false, true, true}, {-1080.0f, 0.0f, 1080.0f}},
        {MenuType::Chest, MenuType::Shop, {true, true, true}, {0.0f, 1080.0f, 2160.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(MenuTypeName(c.from) + " to " + MenuTypeName(c.to));
        // The cases share one menu, so each begins where the last one ended. The second needs Main
        // but finds Shop and slides back first, with one frame to spare; the first and the fifth
        // are already in place.
        if (ui->GetActiveMenu() != c.from) {
            Switch(c.from);
            Frames(SlideFrames + 1);
        }
        ASSERT_EQ(ui->GetActiveMenu(), c.from);
        Switch(c.to);
        EXPECT_EQ(ui->GetActiveMenu(), c.to);
        EXPECT_TRUE(ui->IsMenuSwitching());
        EXPECT_EQ(Visible(), c.during);
        // After 47 of the 48 frames the slide still runs and is short of its goal; the next frame
        // ends it, which pins the length exactly.
        Frames(SlideFrames - 1);
        EXPECT_TRUE(ui->IsMenuSwitching());
        EXPECT_NE(Positions(), c.after);
        Frames(1);
        EXPECT_FALSE(ui->IsMenuSwitching());
        EXPECT_EQ(Positions(), c.after);
        EXPECT_EQ(Visible(),
                  (Shown{c.to == MenuType::Shop, c.to == MenuType::Main, c.to == MenuType::Chest}));
    }
}

// A tab pressed on the last frame of a slide, or the tab of the page shown, changes nothing.
TEST_F(MenuPagesTest, ASwitchWhileSlidingOrToTheShownPageIsIgnored) {
    Switch(MenuType::Main);
    EXPECT_FALSE(ui->IsMenuSwitching());
    EXPECT_EQ(Positions(), (Strip{-1080.0f, 0.0f, 1080.0f}));

    Switch(MenuType::Shop);
    Frames(SlideFrames - 1);
    // The press is dropped, not queued: a frame later the strip rests on Shop, and it takes a
    // fresh tap to start the slide to Chest.
    Switch(MenuType::Chest);
    EXPECT_EQ(ui->GetActiveMenu(), MenuType::Shop);
    Frames(1);
    EXPECT_EQ(Positions(), (Strip{0.0f, 1080.0f, 2160.0f}));
    Switch(MenuType::Chest);
    EXPECT_EQ(ui->GetActiveMenu(), MenuType::Chest);
    EXPECT_TRUE(ui->IsMenuSwitching());
}

TEST_F(MenuPagesTest, TheSelectedTabRisesAndShowsItsLabelAndHighlight) {
    Switch(MenuType::Chest);
    Frames(TabFrames);
    for (MenuType menu : {MenuType::Shop, MenuType::Main, MenuType::Chest}) {
        SCOPED_TRACE(MenuTypeName(menu));
        // Main was selected at the start, so the loop also proves that its tab has sunk back, not
        // just that Chest's has risen.
        const bool selected = menu == MenuType::Chest;
        const MenuPages::Tab& tab = Pages().GetTab(menu);
        EXPECT_FLOAT_EQ(tab.icon->anchoredPosition().y, selected ? 68.0f : 0.0f);
        EXPECT_FLOAT_EQ(tab.label->anchoredPosition().y, selected ? -50.0f : -100.0f);
        EXPECT_FLOAT_EQ(tab.label->alpha(), selected ? 1.0f : 0.0f);
        EXPECT_FLOAT_EQ(tab.button->alpha(), selected ? 1.0f : 0.0f);
    }
}

// With the settings open a tab starts closing them and switches at once.
TEST_F(MenuPagesTest, ASwitchWithTheSettingsOpenClosesThemAndSwitches) {
    ui->Menu_OnSettingsButton();
    // Longer than the 123 frames the settings take to open, so the tab is pressed with no settings
    // transition running.
    Frames(200);
    ASSERT_TRUE(ui->IsSettingsOpen());
    Switch(MenuType::Shop);
    EXPECT_FALSE(ui->IsSettingsOpen());
    EXPECT_TRUE(ui->IsSettingsTransitionRunning());
    EXPECT_EQ(ui->GetActiveMenu(), MenuType::Shop);
    EXPECT_TRUE(ui->IsMenuSwitching());
}

TEST_F(MenuPagesTest, ChallengeHasNoPlacementAndItsTabAnimationFallsBackToMain) {
    MenuPages::Placement placement{};
    EXPECT_FALSE(MenuPages::PlacementFor(MenuType::Challenge, placement));
    // The active menu changes although nothing slides: the strip stays at Main's place and the
    // main tab stays raised at 68.
    ui->HandleMenuSwitch(MenuType::Challenge);
    EXPECT_EQ(ui->GetActiveMenu(), MenuType::Challenge);
    EXPECT_FALSE(ui->IsMenuSwitching());
    EXPECT_TRUE(log.Contains(
        "GameUIManager.HandleMainButtonAnimations(): Case not implemented, running default case!"));
    Frames(TabFrames);
    EXPECT_FLOAT_EQ(Pages().GetTab(MenuType::Main).icon->anchoredPosition().y, 68.0f);
    EXPECT_EQ(Positions(), (Strip{-1080.0f, 0.0f, 1080.0f}));
}
