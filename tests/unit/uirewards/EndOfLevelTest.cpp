/*
 * Plays the end of a level from the win or loss notice, through the reward or continue button, to
 * the fade to black and the unloading of the scene. The fixture keeps the game manager alive
 * across loads and lets the interface go with its scene, so the tests can read coins and saved
 * progress after the level is left. A fade listener stores the frame of each black screen in
 * blackFrames, which gives both the timing of an exit and the number of exits.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/UISystem.h"
#include "game/flow/GameManager.h"
#include "game/persistence/PlayerPrefsManager.h"
#include "game/ui/GameUIManager.h"
#include "game/ui/PopupCoinsManager.h"
#include "tests/unit/flow/FlowFixture.h"

namespace {

using Fade = GameUIManager::BlackFadeStatus;
// Length of a fade in frames; at 60 frames a second, 84 frames are 1.4 s.
constexpr int FadeFrames = 84;

// The game object kept through loads of an empty scene, and the interface on its first level,
// after the opening fade.
class EndOfLevelTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        engine::SceneManager::Register("Empty", [] {});
        engine::SceneManager::LoadScene("Empty");
        Frames(1);
        game = &MakeGame();
        // The game manager must outlive the scene because the tests read its coins after the exit.
        // The interface is not kept, so its Ref turning null tells the tests that the scene is
        // gone.
        engine::GameObject::DontDestroyOnLoad(game->gameObject());
        ui = &Make<GameUIManager>("GameUIManager");
        fades = ui->OnFadeStateUpdate.Subscribe([this](Fade state, bool) {
            // One entry is added per arrival at full black, so a size of 1 at the end of a test
            // means the level was left once.
            if (state == Fade::Visible) {
                blackFrames.push_back(engine::Time::frameCount());
            }
        });
        Frames(FadeFrames + 2);
    }

    void TearDown() override {
        // The listener captures this fixture, so it is cut before the base teardown starts.
        fades.Disconnect();
        FlowFixture::TearDown();
        engine::Log::SetEnabled(true);
    }

    // A press where the player sees the element; false when nothing pressable is there.
    bool Tap(engine::UIElement* element) {
        if (element == nullptr || !element->activeInHierarchy()) {
            return false;
        }
        const engine::PointerEvent pointer{element->ScreenCenter(), 1};
        interface->PointerDown(pointer);
        interface->PointerUp(pointer);
        return true;
    }

    GameManager* game = nullptr;
    engine::Ref<GameUIManager> ui;
    engine::ScopedConnection fades;
    std::vector<std::int64_t> blackFrames;
};

TEST_F(EndOfLevelTest, TheCollectedRewardIsCreditedWhenTheLastCoinLandsThenTheLevelIsLeft) {
    ui->HandleWinUI(500);
    ASSERT_TRUE(ui->IsWinPanelShown());
    EXPECT_EQ(ui->GetNormalRewardText(), "500");
    EXPECT_EQ(interface->FindElement("passButton"), nullptr) << "the powerup bar hides";
    int arrivals = 0;
    std::int64_t lastArrival = 0;
    engine::ScopedConnection reached = ui->GetPopupCoinsManager()->OnCoinReachedEnd.Subscribe([&] {
        ++arrivals;
        lastArrival = engine::Time::frameCount();
        // The tenth arrival is left out because the credit falls on that same frame, and this
        // listener may run before or after it.
        if (arrivals < 10) {
            EXPECT_EQ(game->GetCoins(), 800) << "credited before the last coin";
        }
    });

    ASSERT_TRUE(Tap(ui->GetNormalRewardButton()));
    EXPECT_FALSE(ui->GetNormalRewardButton()->button()->IsInteractable());
    Tap(ui->GetNormalRewardButton());  // a second press takes nothing more
    ASSERT_GT(FramesUntil([&] { return game->GetCoins() != 800; }, 600), 0);
    EXPECT_EQ(arrivals, 10);
    // 800 coins at the start plus the reward of 500; a second credit from the repeated press would
    // give 1800.
    EXPECT_EQ(game->GetCoins(), 1300);
    EXPECT_EQ(ui->GetCoinsText(), "1.3k");
    const std::int64_t credited = engine::Time::frameCount();
    EXPECT_EQ(credited, lastArrival);

    // One second later the fade to black starts; when it is black the win is recorded.
    ASSERT_GT(FramesUntil([&] { return !blackFrames.empty(); }, 600), 0);
    // 60 frames of waiting plus 84 of fading make 144 frames from credit to black, give or take 2.
    EXPECT_NEAR(blackFrames[0] - credited, 60 + FadeFrames, 2);
    EXPECT_EQ(PlayerPrefsManager::GetLevelIndex(), 1);
    EXPECT_EQ(PlayerPrefsManager::GetLevelNumber(), 1);
}

// Today's fault: a restart in the second after a win recorded the level and then replayed it.
TEST_F(EndOfLevelTest, RestartDoesNothingOnceTheLevelIsWon) {
    ui->HandleWinUI(500);
    engine::UIElement* restart = ui->GetRestartButton();
    EXPECT_FALSE(restart->button()->IsInteractable());
    // Called directly, since the disabled button stops presses but not other callers. The second
    // call comes 30 frames later, halfway through the second that follows a win.
    ui->Gameplay_ReloadLevel();
    Frames(30);
    ui->Gameplay_ReloadLevel();
    EXPECT_FALSE(ui->IsExitUnderway());
    EXPECT_FALSE(PlayerPrefsManager::GetReloadFlag());

    ASSERT_TRUE(Tap(ui->GetNormalRewardButton()));
    ASSERT_GT(FramesUntil([&] { return ui->IsExitUnderway(); }, 600), 0);
    // A third attempt, now with the exit fade running; it must neither set the reload flag nor
    // cause a second black screen.
    ui->Gameplay_ReloadLevel();
    ASSERT_GT(FramesUntil([&] { return !ui; }, 600), 0);
    EXPECT_EQ(blackFrames.size(), 1u);
    EXPECT_FALSE(PlayerPrefsManager::GetReloadFlag());
    EXPECT_EQ(PlayerPrefsManager::GetLevelIndex(), 1);
}

// Today's fault: a second loss notice started the exit fade over again.
TEST_F(EndOfLevelTest, ALevelEndsOnceWhateverNoticesFollow) {
    ui->HandleLostUI();
    ASSERT_TRUE(ui->IsLosePanelShown());
    ui->HandleLostUI();
    // The loss came first, so this win must not open its panel or pay its 500 coins; the balance
    // of 800 is checked at the end.
    ui->HandleWinUI(500);
    EXPECT_FALSE(ui->IsWinPanelShown());
    EXPECT_EQ(interface->FindElement("rewardedContinueLevelButton"), nullptr)
        << "the slots offer waits for an ad to show";

    ASSERT_TRUE(Tap(ui->GetNormalContinueLevelButton()));
    Frames(70);  // the fade is under way
    // Sampled while the fade is still climbing. At full black the alpha could not grow any
    // further, and the comparison one frame later would fail.
    const float alpha = ui->GetFadeAlpha();
    EXPECT_GT(alpha, 0.0f);
    ui->HandleLostUI();
    // A fade started over would begin again near zero, so a higher alpha on the next frame shows
    // that neither call touched the running one.
    ui->HandleExit(false, 0.0f);
    Frames(1);
    EXPECT_GT(ui->GetFadeAlpha(), alpha) << "the fade went on, not over again";
    ASSERT_GT(FramesUntil([&] { return !ui; }, 600), 0);
    EXPECT_EQ(blackFrames.size(), 1u);
    EXPECT_EQ(game->GetCoins(), 800);
    // A lost level does not advance the saved index, which stays at 0.
    EXPECT_EQ(PlayerPrefsManager::GetLevelIndex(), 0);
}

}  // namespace
