/*
 * Drives the game interface frame by frame on the manual clock and checks its fades, panels,
 * buttons, layout, back key and texts. StartInterface creates the game manager and the interface,
 * subscribes to the fade and play events and runs one frame; tests then run a known number of
 * frames and compare what was recorded. The manager is kept through scene loads while the
 * interface belongs to the scene, so a reload destroys it. Preferences that choose the opening
 * panel are stored before StartInterface.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIElement.h"
#include "game/flow/GameManager.h"
#include "game/meta/LevelScroller.h"
#include "game/persistence/PlayerPrefsManager.h"
#include "game/ui/GameUIManager.h"
#include "tests/unit/flow/FlowFixture.h"

namespace {

using Fade = GameUIManager::BlackFadeStatus;

// A game object kept through loads of an empty scene, and the interface under test in it.
class GameUIManagerTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        engine::SceneManager::Register("Empty", [] {});
        engine::SceneManager::LoadScene("Empty");
        Frames(1);
    }
    void TearDown() override {
        FlowFixture::TearDown();
        // The time scale is static and one test sets it to 0, so it is put back after each test.
        engine::Time::SetTimeScale(1.0f);
    }

    void StartInterface() {
        game = &MakeGame();
        engine::GameObject::DontDestroyOnLoad(game->gameObject());
        ui = &Make<GameUIManager>("GameUIManager");
        // Both subscriptions are made before the first frame, so an event raised during it is
        // recorded too.
        fades = ui->OnFadeStateUpdate.Subscribe([this](Fade state, bool won) {
            fadeEvents.push_back({state, won, engine::Time::frameCount()});
        });
        plays = GameUIManager::OnPlayLevel.Subscribe(
            [this] { playFrames.push_back(engine::Time::frameCount()); });
        Frames(1);
        started = engine::Time::frameCount();
    }

    struct FadeEvent {
        Fade state;
        bool won;
        std::int64_t frame;
    };

    GameManager* game = nullptr;
    // A Ref and not a raw pointer, so that it tests false once a reload has destroyed the
    // interface.
    engine::Ref<GameUIManager> ui;
    std::vector<FadeEvent> fadeEvents;
    std::vector<std::int64_t> playFrames;
    std::int64_t started = 0;
    engine::ScopedConnection fades;
    engine::ScopedConnection plays;
};

// At 1/60 s a frame, 1.4 * 60 = 84. Tests that only need a fade to be over add 2 frames of slack.
constexpr int FadeFrames = 84;  // 1.4 s

TEST_F(GameUIManagerTest, TheSceneOpensWithAFadeInAndRegisters) {
    StartInterface();
    EXPECT_TRUE(game->IsGameUIManagerUp());
    EXPECT_EQ(game->GetGameUIManager(), ui.get());
    EXPECT_TRUE(ui->IsFadeShown());
    // With the frame run by StartInterface this makes 83, just short of the end; the three frames
    // below go past it.
    Frames(FadeFrames - 2);
    EXPECT_TRUE(fadeEvents.empty());
    EXPECT_GT(ui->GetFadeAlpha(), 0.0f);
    Frames(3);
    ASSERT_EQ(fadeEvents.size(), 1u);
    EXPECT_EQ(fadeEvents[0].state, Fade::Invisible);
    EXPECT_FALSE(fadeEvents[0].won);
    EXPECT_FALSE(ui->IsFadeShown());
    EXPECT_FLOAT_EQ(ui->GetFadeAlpha(), 0.0f);
}

TEST_F(GameUIManagerTest, TheMenuIsSkippedOnlyForARestartOrTheFirstLevel) {
    struct Case {
        int levelIndex;
        int reloadFlag;
        bool menu;
    };
    // Level index 0 goes straight to the game panel; index 3 shows the menu unless the reload flag
    // is set.
    for (const Case& c : {Case{0, 0, false}, Case{3, 0, true}, Case{3, 1, false}}) {
        engine::Prefs::Current().SetInt("LevelIndex", c.levelIndex);
        engine::Prefs::Current().SetInt("ReloadFlag", c.reloadFlag);
        StartInterface();
        EXPECT_EQ(ui->IsMainMenuShown(), c.menu) << c.levelIndex << " " << c.reloadFlag;
        EXPECT_EQ(ui->IsGamePanelShown(), !c.menu);
        engine::GameObject::Destroy(game->gameObject());
        engine::GameObject::Destroy(ui->gameObject());
        Frames(1);
    }
}

TEST_F(GameUIManagerTest, ThePlayButtonRaisesOnPlayLevelOnRealTime) {
    engine::Prefs::Current().SetInt("LevelIndex", 2);
    StartInterface();
    // With game time frozen, a delay that followed the scaled clock would never end.
    engine::Time::SetTimeScale(0.0f);
    ui->Menu_OnPlayButton();
    const std::int64_t pressed = engine::Time::frameCount();
    EXPECT_FALSE(ui->IsMainMenuShown());
    EXPECT_TRUE(ui->IsGamePanelShown());
    EXPECT_TRUE(ui->IsLoadingPanelShown());
    // The event must come in the 114th frame after the press, 114/60 = 1.9 s, so 113 frames are
    // one too few.
    Frames(113);
    EXPECT_TRUE(playFrames.empty());
    Frames(1);
    ASSERT_EQ(playFrames.size(), 1u);
    EXPECT_EQ(playFrames[0] - pressed, 114);
    EXPECT_TRUE(ui->IsLoadingPanelShown());
    // The loading panel outlasts the event and is gone by frame 120, 2 s after the press.
    Frames(6);
    EXPECT_FALSE(ui->IsLoadingPanelShown());
}

TEST_F(GameUIManagerTest, RestartWaitsForTheInputGateThenLeavesThroughTheFade) {
    StartInterface();
    game->SetInput(false);
    // With input switched off the button does nothing, so no reload flag is stored.
    ui->Gameplay_ReloadLevel();
    EXPECT_FALSE(PlayerPrefsManager::GetReloadFlag());

    game->SetInput(true);
    Frames(FadeFrames + 2);
    // Drops the event of the opening fade, leaving only the one that ends the level to be counted.
    fadeEvents.clear();
    ui->Gameplay_ReloadLevel();
    // The flag is already stored when the call returns, before the fade has run.
    EXPECT_TRUE(PlayerPrefsManager::GetReloadFlag());
    EXPECT_EQ(PlayerPrefsManager::GetReloadLevelIndex(), 0);
    Frames(FadeFrames + 2);
    ASSERT_EQ(fadeEvents.size(), 1u);
    EXPECT_EQ(fadeEvents[0].state, Fade::Visible);
    EXPECT_FALSE(fadeEvents[0].won);
    EXPECT_FALSE(ui) << "the reload replaced the scene's interface";
    EXPECT_EQ(PlayerPrefsManager::GetLevelIndex(), 0);
}

TEST_F(GameUIManagerTest, AWonLevelCreditsTheRewardAndLeavesAsAWin) {
    StartInterface();
    Frames(FadeFrames + 2);
    fadeEvents.clear();
    ui->HandleWinUI(500);
    EXPECT_EQ(ui->GetNormalReward(), 500);
    ui->GetNormalRewardButton()->button()->OnClick.Raise();
    // The 800 starting coins plus the reward of 500. FramesUntil gives -1 at its limit, so a
    // reward that never arrives fails the check and does not hang the test.
    ASSERT_GT(FramesUntil([&] { return game->GetCoins() == 1300; }), 0);
    // Leaves room for 60 frames, 1 s, before the fade starts, then for the whole fade with its
    // slack.
    Frames(60 + FadeFrames + 2);
    ASSERT_EQ(fadeEvents.size(), 1u);
    EXPECT_EQ(fadeEvents[0].state, Fade::Visible);
    EXPECT_TRUE(fadeEvents[0].won);
    EXPECT_EQ(PlayerPrefsManager::GetLevelIndex(), 1);
    EXPECT_EQ(PlayerPrefsManager::GetLevelNumber(), 1);
}

TEST_F(GameUIManagerTest, ALostLevelLeavesWithoutAWin) {
    StartInterface();
    Frames(FadeFrames + 2);
    fadeEvents.clear();
    ui->HandleLostUI();
    ui->GetNormalContinueLevelButton()->button()->OnClick.Raise();
    Frames(60 + FadeFrames + 2);
    ASSERT_EQ(fadeEvents.size(), 1u);
    // The way out uses the same fade as a win, but with the flag false, and neither the level nor
    // the coins change.
    EXPECT_FALSE(fadeEvents[0].won);
    EXPECT_EQ(PlayerPrefsManager::GetLevelIndex(), 0);
    EXPECT_EQ(PlayerPrefsManager::GetLevelNumber(), 0);
    EXPECT_EQ(game->GetCoins(), 800);
}

TEST_F(GameUIManagerTest, TheScaleFactorFollowsTheTopInset) {
    interface->SetScreenSize({1080.0f, 2400.0f});
    game = &MakeGame();
    GameUIManager& manager = Make<GameUIManager>("GameUIManager");
    engine::UIElement* usable = interface->FindElement("GameUI/UsableArea");
    ASSERT_NE(usable, nullptr);
    usable->SetOffsetMax({0.0f, -120.0f});
    // The inset of 120 is a twentieth of the height of 2400: 1 + 120 / 2400 = 1.05.
    EXPECT_FLOAT_EQ(manager.GetYScaleValue(), 1.05f);
}

TEST_F(GameUIManagerTest, TheUsableAreaFollowsThePlatformsSafeArea) {
    interface->SetScreenSize({1080.0f, 2400.0f});
    interface->SetSafeArea(
        {0.0f, 40.0f, 1080.0f, 2240.0f});  // 120 px under a notch, 40 above a bar
    StartInterface();
    engine::UIElement* usable = interface->FindElement("GameUI/UsableArea");
    ASSERT_NE(usable, nullptr);
    // The y axis runs upwards, so the area ends at 40 + 2240 = 2280 and leaves 120 px at the top.
    // Only that top inset counts towards the factor below.
    EXPECT_EQ(usable->ScreenBounds(), (engine::Rect2D{0.0f, 40.0f, 1080.0f, 2240.0f}));
    EXPECT_FLOAT_EQ(ui->GetYScaleValue(), 1.05f);
}

// Whatever the window's shape, the whole layout stays on the screen and the level number keeps
// its distance from the top, where it cannot come down over the cars.
TEST_F(GameUIManagerTest, EveryPieceOfTheInterfaceStaysOnScreenInAnyShape) {
    const engine::Vector2 shapes[] = {
        {1080.0f, 1920.0f}, {1920.0f, 1080.0f}, {720.0f, 1920.0f}, {1200.0f, 1400.0f}};
    for (const engine::Vector2& screen : shapes) {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        // The framework calls SetUp once for the whole test, so each shape gets its new runtime
        // and interface by hand.
        TearDown();
        SetUp();
        // SetUp has just installed an empty store, so the index is stored again for each shape;
        // without it the menu would be skipped and not measured.
        engine::Prefs::Current().SetInt("LevelIndex", 2);
        interface->SetScreenSize(screen);
        StartInterface();
        Frames(FadeFrames + 2);
        // Fits a layout of 1080 x 1920 inside the screen: 1920 x 1080 gives min(1.78, 0.5625) =
        // 0.5625.
        const float scale = std::min(screen.x / 1080.0f, screen.y / 1920.0f);
        std::vector<std::string> offScreen;
        // A std::function can call itself by name, which an auto lambda could not do here. An
        // inactive element ends the descent, so its children are not measured, and half a pixel is
        // allowed for rounding.
        std::function<void(const engine::UIElement&)> check = [&](const engine::UIElement& e) {
            if (!e.activeSelf()) {
                return;
            }
            const engine::Rect2D box = e.ScreenBounds();
            if (box.x < -0.5f || box.y < -0.5f || box.x + box.width > screen.x + 0.5f ||
                box.y + box.height > screen.y + 0.5f) {
                offScreen.push_back(e.name());
            }
            for (std::size_t i = 0; i < e.childCount(); ++i) {
                check(*e.GetChild(i));
            }
        };
        engine::UIElement* root = interface->FindElement("GameUI");
        ASSERT_NE(root, nullptr);
        check(*root);  // the menu
        ui->Menu_OnPlayButton();
        // Ten frames more than the 120 by which the loading panel is gone.
        Frames(130);
        check(*root);  // the gameplay panel
        // The message is evaluated only on failure, so front() is not called on an empty list.
        EXPECT_TRUE(offScreen.empty()) << offScreen.front();

        engine::UIElement* level =
            interface->FindElement("GameUI/UsableArea/GamePanel/LevelPill/LevelNumber");
        ASSERT_NE(level, nullptr);
        const engine::Rect2D box = level->ScreenBounds();
        // The box's top edge is y + height. At 1920 x 1080 it must lie 150 * 0.5625 = 84.375 px
        // below the top of the screen.
        EXPECT_NEAR(screen.y - (box.y + box.height), 150.0f * scale, 0.5f);
        EXPECT_NEAR(box.center().x, screen.x / 2.0f, 0.5f);
    }
}

// Recorded by a scene object, as the platform's own quit would be.
class QuitListener : public engine::Behaviour {
public:
    bool heard = false;

protected:
    void OnApplicationQuit() override { heard = true; }
};

// The back key as a player presses it: the newest open panel closes first; with none open a
// prompt asks whether to quit, which back (or No) closes and Yes answers by quitting.
TEST_F(GameUIManagerTest, TheBackKeyClosesTheNewestPanelThenAsksWhetherToQuit) {
    StartInterface();
    Frames(FadeFrames + 2);
    QuitListener& listener = Make<QuitListener>("Listener");
    std::vector<std::string> closed;
    engine::LifeToken shop;
    engine::LifeToken settings;
    // Pushed before settings, so settings is the newest entry and closes first.
    ui->GetBackStack().Push(shop.Watch(), [&] { closed.push_back("shop"); });
    ui->GetBackStack().Push(settings.Watch(), [&] { closed.push_back("settings"); });
    auto back = [&] {
        // The input system is updated in the frame's input stage, so a frame has to run before the
        // press has any effect.
        input->InjectBack();
        Frames(1);
    };
    // Taps the button's place on the screen and does not raise its OnClick, so finding the element
    // under the pointer is tested too. A failed ASSERT_NE leaves only this lambda, and the test
    // goes on.
    auto tap = [&](const char* path) {
        engine::UIElement* button = interface->FindElement(path);
        ASSERT_NE(button, nullptr) << path << " is not shown";
        input->InjectTap(button->ScreenCenter());
        Frames(1);
    };

    back();
    back();
    EXPECT_EQ(closed, (std::vector<std::string>{"settings", "shop"}));
    EXPECT_FALSE(ui->IsQuitPromptShown());
    back();
    EXPECT_TRUE(ui->IsQuitPromptShown());
    EXPECT_TRUE(interface->IsPointerOverUI({540.0f, 500.0f})) << "the board takes no tap";
    back();
    EXPECT_FALSE(ui->IsQuitPromptShown());
    EXPECT_EQ(interface->FindElement("GameUI/QuitPrompt"), nullptr);
    EXPECT_FALSE(interface->IsPointerOverUI({540.0f, 500.0f}));

    back();
    tap("GameUI/QuitPrompt/Box/No");
    EXPECT_FALSE(ui->IsQuitPromptShown());
    // Closing the prompt must neither run a panel's handler again nor ask for a quit.
    EXPECT_TRUE(closed.size() == 2 && !runtime->QuitRequested());

    back();
    tap("GameUI/QuitPrompt/Box/Yes");
    EXPECT_TRUE(runtime->QuitRequested());
    EXPECT_TRUE(listener.heard);
}

TEST_F(GameUIManagerTest, ListenersFillTheTextsAndTheSwitchesHearOnlyTheFirstSync) {
    StartInterface();
    LevelScroller::OnLevelSelected.Raise(3);
    EXPECT_EQ(ui->GetPlayButtonText(), "Play\nLevel 3");
    EXPECT_EQ(ui->GetLevelNumberText(), "3");
    EXPECT_EQ(ui->GetCoinsValue(), 800);
    EXPECT_EQ(ui->GetGemsValue(), 25);
    EXPECT_TRUE(ui->GetSoundState());
    game->UpdateSound(false);
    game->UpdateHaptics(false);
    // The switches keep the state they took at start-up although the manager's own value has
    // changed, while the coin value further down follows each update.
    EXPECT_TRUE(ui->GetSoundState());
    EXPECT_TRUE(ui->GetHapticsState());
    EXPECT_FALSE(game->GetSoundState());
    game->UpdateCoins(-100);
    EXPECT_EQ(ui->GetCoinsValue(), 700);
}

}  // namespace
