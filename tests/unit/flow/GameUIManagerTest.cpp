#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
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
        engine::Log::SetEnabled(true);
        engine::Time::SetTimeScale(1.0f);
    }

    void StartInterface() {
        game = &MakeGame();
        engine::GameObject::DontDestroyOnLoad(game->gameObject());
        ui = &Make<GameUIManager>("GameUIManager");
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
    engine::Ref<GameUIManager> ui;
    std::vector<FadeEvent> fadeEvents;
    std::vector<std::int64_t> playFrames;
    std::int64_t started = 0;
    engine::ScopedConnection fades;
    engine::ScopedConnection plays;
};

constexpr int FadeFrames = 84;  // 1.4 s

TEST_F(GameUIManagerTest, TheSceneOpensWithAFadeInAndRegisters) {
    StartInterface();
    EXPECT_TRUE(game->IsGameUIManagerUp());
    EXPECT_EQ(game->GetGameUIManager(), ui.get());
    EXPECT_TRUE(ui->IsFadeShown());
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
    engine::Time::SetTimeScale(0.0f);
    ui->Menu_OnPlayButton();
    const std::int64_t pressed = engine::Time::frameCount();
    EXPECT_FALSE(ui->IsMainMenuShown());
    EXPECT_TRUE(ui->IsGamePanelShown());
    EXPECT_TRUE(ui->IsLoadingPanelShown());
    Frames(113);
    EXPECT_TRUE(playFrames.empty());
    Frames(1);
    ASSERT_EQ(playFrames.size(), 1u);
    EXPECT_EQ(playFrames[0] - pressed, 114);
    EXPECT_TRUE(ui->IsLoadingPanelShown());
    Frames(6);
    EXPECT_FALSE(ui->IsLoadingPanelShown());
}

TEST_F(GameUIManagerTest, RestartWaitsForTheInputGateThenLeavesThroughTheFade) {
    StartInterface();
    game->SetInput(false);
    ui->Gameplay_ReloadLevel();
    EXPECT_FALSE(PlayerPrefsManager::GetReloadFlag());

    game->SetInput(true);
    Frames(FadeFrames + 2);
    fadeEvents.clear();
    ui->Gameplay_ReloadLevel();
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
    EXPECT_EQ(game->GetCoins(), 1300);
    EXPECT_EQ(ui->GetNormalReward(), 500);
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
    Frames(60 + FadeFrames + 2);
    ASSERT_EQ(fadeEvents.size(), 1u);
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
    EXPECT_FLOAT_EQ(manager.GetYScaleValue(), 1.05f);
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
    EXPECT_TRUE(ui->GetSoundState());
    EXPECT_TRUE(ui->GetHapticsState());
    EXPECT_FALSE(game->GetSoundState());
    game->UpdateCoins(-100);
    EXPECT_EQ(ui->GetCoinsValue(), 700);
}

}  // namespace
