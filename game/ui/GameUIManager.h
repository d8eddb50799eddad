#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "game/flow/Powerup.h"
#include "game/flow/PowerupButtonState.h"
#include "game/ui/BackStack.h"
#include "game/ui/ChestPrompt.h"
#include "game/ui/ChestRewardPanel.h"
#include "game/ui/GameplayPanel.h"
#include "game/ui/MenuPages.h"
#include "game/ui/MenuType.h"
#include "game/ui/MultipliedRewardOffer.h"
#include "game/ui/PopupCoinsManager.h"
#include "game/ui/PowerupButton.h"
#include "game/ui/QuitPrompt.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/ShopUIController.h"

namespace engine {
class Canvas;
class Image;
class Text;
class UIElement;
}  // namespace engine

// The scene's screens: the black fade at every scene start and exit, the menu with its play
// button, the loading panel, the gameplay panel with its level number, restart button and
// powerup badges, and the coin and gem counters. It starts a level by raising OnPlayLevel and
// ends one by fading to black and asking the game object to reload the scene. The back key
// closes the newest open panel or prompt on its back stack, else asks whether to quit.
class LoadingAnimationEventHandler;
class ChestUIController;
class RotationScript;

class GameUIManager : public engine::Behaviour {
public:
    enum class BlackFadeStatus { Visible = 0, Invisible = 1 };

    static constexpr float FadeSeconds = 1.4f;
    static constexpr float PlayLevelDelay = 1.9f;
    static constexpr float LoadingPanelDelay = 2.0f;
    static constexpr float WinExitDelay = 1.0f;
    static constexpr float LoseExitDelay = 1.0f;
    static constexpr int NormalCoinsCount = 10;
    // After an earned multiplied reward, before its coins fly.
    static constexpr float MultipliedCoinsDelay = 0.2f;
    // How often the loading text shows one more dot.
    static constexpr float LoadingDotSeconds = 0.35f;
    // After the slide to the shop begins, its cards pop in.
    static constexpr float ShopPopulateDelay = 0.6f;
    // Degrees per second of the loading spinner.
    static constexpr float LoadingSpinnerSpeed = 270.0f;

    static engine::Event<> OnPlayLevel;
    engine::Event<BlackFadeStatus, bool> OnFadeStateUpdate;

    GameUIManager();
    ~GameUIManager() override;

    // Called by the game object.
    void HandleLevelReloadUI();
    void HandleDirectGameplayUI();
    void HandleWinUI(int rewardAmount);
    void HandleLostUI();
    void SetPowerButton(Powerup powerup, PowerupButtonState stateToSet, int price, int quantity);
    float GetYScaleValue();
    void DisplayChestRewardPanel(const ChestLoot& loot, ChestType type);
    void SetLoadingPanel(bool visible);

    // Bound to the buttons.
    void Menu_OnPlayButton();
    void Menu_OnSettingsButton();
    void Menu_OnShopButton();
    void Menu_OnChestButton();
    void Menu_OnMenuButton();
    void Gameplay_ReloadLevel();
    void ChestRewardPanel_ClosePanel();
    void UIClickSfx();
    // Closes the settings panel if it is open, then slides to the page unless that is ignored.
    void HandleMenuSwitch(MenuType target);
    // Bound to the back key.
    void OnBackPressed();
    // Panels and prompts push their close action here when they open.
    BackStack& GetBackStack() { return backStack; }

    void BlackFadeIn(bool hasWon);
    void BlackFadeOut(bool hasWon);
    void HandleExit(bool hasWon, float delay);

    // What the screens show, for tests and QA.
    bool IsMainMenuShown() const;
    bool IsGamePanelShown() const;
    bool IsLoadingPanelShown() const;
    bool IsFadeShown() const;
    bool IsSettingsOpen() const { return settingsPanel.IsOpen(); }
    bool IsSettingsPanelShown() const { return settingsPanel.IsShown(); }
    bool IsSettingsTransitionRunning() const { return settingsPanel.IsTransitionRunning(); }
    bool IsMenuSwitching() const { return menuPages.IsSwitching(); }
    MenuType GetActiveMenu() const { return menuPages.GetActiveMenu(); }
    SettingsPanel& GetSettingsPanel() { return settingsPanel; }
    const MenuPages& GetMenuPages() const { return menuPages; }
    void SetShopManager(ShopUIController* shop) { shopManager = shop; }
    ShopUIController* GetShopManager() const { return shopManager.get(); }
    std::string GetLoadingText() const;
    engine::UIElement* GetSettingsButton() const { return settingsButton; }
    bool IsQuitPromptShown() const { return quitPrompt.IsOpen(); }
    float GetFadeAlpha() const { return fadeAlpha; }
    bool IsFadeRunning() const { return fadeTween.IsActive(); }
    int GetCoinsValue() const { return coinsValue; }
    int GetGemsValue() const { return gemsValue; }
    bool GetSoundState() const { return soundState; }
    bool GetHapticsState() const { return hapticsState; }
    int GetNormalReward() const { return normalReward; }
    int GetMultipliedReward() const { return multipliedOffer.GetMultipliedReward(); }
    int GetMultipliedCoinsCount() const { return multipliedOffer.GetMultipliedCoinsCount(); }
    const MultipliedRewardOffer& GetMultipliedOffer() const { return multipliedOffer; }
    engine::UIElement* GetMultipliedRewardButton() const { return multipliedOffer.GetButton(); }
    engine::UIElement* GetRewardedContinueLevelButton() const {
        return rewardedContinueLevelButton;
    }
    int GetRewardValue() const { return rewardValue; }
    bool IsWinPanelShown() const { return winPanelShown; }
    bool IsLosePanelShown() const { return losePanelShown; }
    bool IsExitUnderway() const { return exitStarted; }
    std::string GetCoinsText() const;
    std::string GetGemsText() const;
    std::string GetNormalRewardText() const;
    PopupCoinsManager* GetPopupCoinsManager() const { return popupCoinsManager.get(); }
    engine::UIElement* GetNormalRewardButton() const { return normalRewardButton; }
    engine::UIElement* GetNormalContinueLevelButton() const { return normalContinueLevelButton; }
    PowerupButtonState GetPowerButtonState(Powerup powerup) const;
    std::string GetPowerupCountText(Powerup powerup) const;
    std::string GetPowerupPriceText(Powerup powerup) const;
    std::string GetPlayButtonText() const;
    std::string GetLevelNumberText() const;
    engine::UIElement* GetRestartButton() const;
    engine::UIElement* GetPlayButton() const { return playButton; }
    PowerupButton* GetPowerupButton(Powerup powerup) const;
    const ChestPrompt& GetChestPrompt() const { return chestPrompt; }
    ChestPrompt& GetChestPrompt() { return chestPrompt; }
    const ChestRewardPanel& GetRewardPanel() const { return rewardPanel; }
    ChestUIController* GetChestScreen() const { return chestScreen.get(); }
    // The full-screen layer guided overlays are built in: above every panel, under the fade.
    engine::UIElement* GetTutorialLayer() const { return tutorialLayer; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    // The window may change shape or safe area at any frame.
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct PowerupBadge {
        engine::Text* countText = nullptr;
        engine::Text* priceText = nullptr;
        engine::Ref<PowerupButton> button;
    };

    void CreatePowerupButtons();
    void BuildScreens();
    void BuildWinPanel(engine::UIElement& parent);
    void BuildLosePanel(engine::UIElement& parent);
    void BuildFullSlots(engine::UIElement& card, engine::Vector2 position);
    void BuildSlotsOffer(engine::UIElement& card);
    void BuildCoinFlight(engine::UIElement& coinsLayer);
    void EnableWinPanel(int rewardAmount);
    void OnNormalRewardPress();
    void OnMultipliedRewardPress();
    void OnMultipliedRewardAnswer(bool earned);
    void SpawnRewardCoins(engine::UIElement* from, int value, int count);
    void HandleCoinsAnimationComplete();
    void EnableLosePanel();
    void OnNormalContinueGamePress();
    void OnRewardedContinueGamePress();
    void OnRewardedContinueAnswer(bool earned);
    static void SetInteractable(engine::UIElement* button, bool value);
    // A won or lost level ends once: a second end, or a restart after it, changes nothing.
    bool EndLevel();
    void BuildMainMenu(engine::UIElement& menu);
    void BuildLoadingPanel(engine::UIElement& root);
    void ComputeScaleFactor();
    void FitUsableArea();
    void SetDefaultUI();
    void EnableGamePanel();
    void OnFinishFadeComplete(BlackFadeStatus state, bool hasWon);
    void UpdateRewardAndExit(int value);
    void SetFade(float alpha);
    void StartFade(float from, float to, BlackFadeStatus status, bool hasWon);

    void OnCoinsChangeListener(int value);
    void OnGemsChangeListener(int value);
    void OnSoundStateUpdate(bool value);
    void OnHapticsStateUpdate(bool value);
    void OnColorBlindMarkersUpdate(bool value);
    void OnPowerupCountUpdate(Powerup powerup, int value);
    void OnLevelSelectedChangeListener(int value);

    float scaleFactorY = 1.0f;
    bool scaleFactorYCalculated = false;
    int coinsValue = 0;
    int gemsValue = 0;
    bool soundState = false;
    bool hapticsState = false;
    int normalReward = 0;
    int rewardValue = 0;
    float fadeAlpha = 0.0f;
    bool fadeShown = false;

    std::unique_ptr<engine::Canvas> canvas;
    engine::UIElement* usableAreaPanel = nullptr;
    GameplayPanel gameplay;
    engine::Image* darkRealm = nullptr;
    engine::UIElement* tutorialLayer = nullptr;
    engine::UIElement* loadingPanel = nullptr;
    engine::UIElement* mainMenuPanel = nullptr;
    engine::UIElement* playButton = nullptr;
    engine::UIElement* settingsButton = nullptr;
    engine::Text* loadingTextTMP = nullptr;
    engine::Ref<LoadingAnimationEventHandler> loadingDots;
    engine::TweenHandle loadingDotsTween;
    engine::Ref<RotationScript> loadingSpinner;
    engine::Text* levelButtonTMP = nullptr;
    std::array<PowerupBadge, PowerupCount> badges;
    engine::UIElement* winPanel = nullptr;
    engine::Text* normalRewardAmountTMP = nullptr;
    engine::UIElement* normalRewardButton = nullptr;
    engine::UIElement* coinsSpawnPoint = nullptr;
    engine::Ref<PopupCoinsManager> popupCoinsManager;
    engine::UIElement* losePanel = nullptr;
    engine::UIElement* normalContinueLevelButton = nullptr;
    engine::UIElement* rewardedContinueLevelButton = nullptr;
    MultipliedRewardOffer multipliedOffer{Watch()};
    int normalCoinsCount = NormalCoinsCount;
    bool levelEnded = false;
    bool exitStarted = false;
    bool winPanelShown = false;
    bool losePanelShown = false;
    engine::ScopedConnection normalRewardConnection;
    engine::ScopedConnection coinsCompleteConnection;
    engine::ScopedConnection normalContinueConnection;
    engine::ScopedConnection multipliedRewardConnection;
    engine::ScopedConnection rewardedContinueConnection;
    // The panels' state also holds without an interface system (unit tests).
    bool mainMenuShown = false;
    bool gamePanelShown = false;
    bool loadingShown = false;

    BackStack backStack;
    QuitPrompt quitPrompt{backStack, Watch()};
    SettingsPanel settingsPanel{backStack, Watch()};
    MenuPages menuPages{Watch()};
    engine::Ref<ShopUIController> shopManager;
    engine::TweenHandle shopPopulateCall;
    ChestPrompt chestPrompt{Watch()};
    ChestRewardPanel rewardPanel{backStack, Watch()};
    engine::Ref<ChestUIController> chestScreen;

    engine::TweenHandle fadeTween;
    engine::ScopedConnection coinsConnection;
    engine::ScopedConnection gemsConnection;
    engine::ScopedConnection soundConnection;
    engine::ScopedConnection hapticsConnection;
    engine::ScopedConnection markersConnection;
    engine::ScopedConnection powerupConnection;
    engine::ScopedConnection levelSelectedConnection;
    engine::ScopedConnection stateExitConnection;
    engine::ScopedConnection exitConnection;
    engine::ScopedConnection backConnection;
};
