#include "game/ui/GameUIManager.h"

#include "engine/core/Log.h"
#include "engine/core/TimerHandle.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Color.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/flow/ChestType.h"
#include "game/flow/GameManager.h"
#include "game/meta/LevelScroller.h"
#include "game/ui/GameplayLayout.h"

engine::Event<> GameUIManager::OnPlayLevel;

namespace {
constexpr float ReferenceHeight = GameplayLayout::ReferenceHeight;
constexpr float GemsGroupShift = 131.0f;

void Show(engine::UIElement* element, bool visible) {
    if (element) {
        element->SetActive(visible);
    }
}

void Stretch(engine::UIElement& element) {
    element.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    element.SetSizeDelta({0.0f, 0.0f});
    element.SetAnchoredPosition({0.0f, 0.0f});
}

engine::Text& MakeText(engine::UIElement& parent, std::string name, engine::Vector2 position,
                       engine::Vector2 size, float fontSize) {
    auto& text = parent.CreateChild<engine::Text>(std::move(name));
    text.SetAnchoredPosition(position);
    text.SetSizeDelta(size);
    text.SetFontSize(fontSize);
    // Labels never take a tap away from the board or the button under them.
    text.SetRaycastTarget(false);
    return text;
}

engine::Image& MakeButton(engine::UIElement& parent, std::string name, engine::Vector2 anchor,
                          engine::Vector2 position, engine::Vector2 size, engine::Color color) {
    auto& image = parent.CreateChild<engine::Image>(std::move(name));
    image.SetAnchors(anchor, anchor);
    image.SetAnchoredPosition(position);
    image.SetSizeDelta(size);
    image.SetColor(color);
    image.SetCornerRadius(size.y * 0.25f);
    image.AddButton();
    return image;
}

std::size_t Slot(Powerup powerup) {
    return static_cast<std::size_t>(powerup);
}
bool IsPowerup(Powerup powerup) {
    return static_cast<int>(powerup) >= 0 && static_cast<int>(powerup) < PowerupCount;
}
}  // namespace

GameUIManager::GameUIManager() = default;

GameUIManager::~GameUIManager() = default;

void GameUIManager::Awake() {
    if (engine::UISystem::Exists()) {
        BuildScreens();
    }
}

void GameUIManager::BuildScreens() {
    canvas = std::make_unique<engine::Canvas>(engine::UISystem::Current(), "GameUI", 10);
    // Any window shape holds the whole 1080 x 1920 layout: landscape and squat screens widen
    // the canvas, narrow ones make it taller, and the anchors keep each piece at its edge.
    canvas->SetScreenMatchMode(engine::ScreenMatchMode::Expand);
    engine::UIElement& root = canvas->root();

    usableAreaPanel = &root.CreateChild("UsableArea");
    canvas->FitToSafeArea(*usableAreaPanel);

    auto& topBar = usableAreaPanel->CreateChild("TopBar");
    topBar.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    topBar.SetPivot({0.5f, 1.0f});
    topBar.SetSizeDelta({0.0f, GameplayLayout::TopBarHeight});
    coinsCountTMP = &MakeText(topBar, "Coins", {-300.0f, 0.0f}, {360.0f, 100.0f}, 56.0f);
    gemsGroup = &topBar.CreateChild("GemsGroup");
    gemsGroup->SetAnchoredPosition({150.0f, 0.0f});
    gemsGroup->SetSizeDelta({300.0f, 100.0f});
    gemsCountTMP = &MakeText(*gemsGroup, "Gems", {0.0f, 0.0f}, {300.0f, 100.0f}, 56.0f);

    mainMenuPanel = &usableAreaPanel->CreateChild("MainMenu");
    Stretch(*mainMenuPanel);
    auto& play = MakeButton(*mainMenuPanel, "PlayButton", {0.5f, 0.0f}, {0.0f, 360.0f},
                            {560.0f, 220.0f}, engine::Color(0.36f, 0.78f, 0.35f));
    play.button()->OnClick.Subscribe(Watch(), [this] { Menu_OnPlayButton(); });
    playButton = &play;
    levelButtonTMP = &MakeText(play, "Label", {0.0f, 0.0f}, {560.0f, 220.0f}, 64.0f);
    levelButtonTMP->SetText("Play");

    gamePanel = &usableAreaPanel->CreateChild("GamePanel");
    Stretch(*gamePanel);
    // Held to the top, so a tall screen never lowers it onto the cars.
    levelNumberTMP = &MakeText(*gamePanel, "LevelNumber", {0.0f, -200.0f}, {500.0f, 100.0f}, 64.0f);
    levelNumberTMP->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    auto& restart = MakeButton(*gamePanel, "RestartButton", {1.0f, 1.0f}, {-110.0f, -260.0f},
                               {140.0f, 140.0f}, engine::Color(0.98f, 0.62f, 0.23f));
    restart.button()->OnClick.Subscribe(Watch(), [this] { Gameplay_ReloadLevel(); });
    restartButton = &restart;
    bottomButtons = &gamePanel->CreateChild("BottomButtons");
    bottomButtons->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    bottomButtons->SetPivot({0.5f, 0.0f});
    bottomButtons->SetSizeDelta({0.0f, GameplayLayout::PowerupBarHeight});
    for (int i = 0; i < PowerupCount; ++i) {
        auto powerup = static_cast<Powerup>(i);
        auto& badge = bottomButtons->CreateChild(PowerupName(powerup) + "Badge");
        badge.SetAnchoredPosition({-320.0f + 320.0f * static_cast<float>(i), 0.0f});
        badge.SetSizeDelta({240.0f, 200.0f});
        badges[Slot(powerup)].countText =
            &MakeText(badge, "Count", {0.0f, 40.0f}, {240.0f, 80.0f}, 48.0f);
        badges[Slot(powerup)].priceText =
            &MakeText(badge, "Price", {0.0f, -50.0f}, {240.0f, 80.0f}, 40.0f);
    }

    loadingPanel = &root.CreateChild<engine::Image>("LoadingPanel");
    Stretch(*loadingPanel);
    static_cast<engine::Image*>(loadingPanel)->SetColor(engine::Color(0.2f, 0.55f, 0.85f));
    MakeText(*loadingPanel, "Label", {0.0f, 0.0f}, {800.0f, 120.0f}, 72.0f).SetText("Loading");

    darkRealm = &root.CreateChild<engine::Image>("DarkRealm");
    Stretch(*darkRealm);
    darkRealm->SetColor(engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
    quitPrompt.Build(root);

    Show(mainMenuPanel, false);
    Show(gamePanel, false);
    Show(loadingPanel, false);
    Show(darkRealm, false);
}

void GameUIManager::OnEnable() {
    auto watch = Watch();
    coinsConnection =
        GameManager::OnCoinsChanged.Subscribe(watch, [this](int v) { OnCoinsChangeListener(v); });
    gemsConnection =
        GameManager::OnGemsChanged.Subscribe(watch, [this](int v) { OnGemsChangeListener(v); });
    soundConnection =
        GameManager::OnSoundStateUpdate.Subscribe(watch, [this](bool v) { OnSoundStateUpdate(v); });
    hapticsConnection = GameManager::OnHapticsStateUpdate.Subscribe(
        watch, [this](bool v) { OnHapticsStateUpdate(v); });
    powerupConnection = GameManager::OnPowerupQuantityUpdate.Subscribe(
        watch, [this](Powerup p, int v) { OnPowerupCountUpdate(p, v); });
    levelSelectedConnection = LevelScroller::OnLevelSelected.Subscribe(
        watch, [this](int v) { OnLevelSelectedChangeListener(v); });
    if (engine::InputSystem::Exists()) {
        if (engine::InputAction* back =
                engine::InputSystem::Current().FindAction(engine::InputSystem::Back)) {
            backConnection = back->OnPerformed.Subscribe(
                watch, [this](const engine::InputActionContext&) { OnBackPressed(); });
        }
    }
}

void GameUIManager::OnDisable() {
    coinsConnection.Disconnect();
    gemsConnection.Disconnect();
    soundConnection.Disconnect();
    hapticsConnection.Disconnect();
    powerupConnection.Disconnect();
    levelSelectedConnection.Disconnect();
    backConnection.Disconnect();
}

void GameUIManager::Start() {
    FitUsableArea();
    ComputeScaleFactor();
    GameManager::Instance()->SetGameUIManagerUp(this);
    SetDefaultUI();
    BlackFadeIn(false);
}

void GameUIManager::LateUpdate() {
    FitUsableArea();
}

void GameUIManager::FitUsableArea() {
    if (canvas && usableAreaPanel) {
        canvas->FitToSafeArea(*usableAreaPanel);
    }
}

void GameUIManager::OnDestroy() {
    canvas.reset();
}

void GameUIManager::ComputeScaleFactor() {
    const float screenHeight =
        engine::UISystem::Exists() ? engine::UISystem::Current().screenSize().y : ReferenceHeight;
    const float top = usableAreaPanel ? usableAreaPanel->offsetMax().y : 0.0f;
    scaleFactorY = (1.0f - (top + screenHeight) / screenHeight) + 1.0f;
    scaleFactorYCalculated = true;
}

float GameUIManager::GetYScaleValue() {
    if (!scaleFactorYCalculated) {
        ComputeScaleFactor();
    }
    return scaleFactorY;
}

void GameUIManager::SetDefaultUI() {
    mainMenuShown = false;
    gamePanelShown = false;
    Show(mainMenuPanel, false);
    Show(gamePanel, false);
    if (GameManager::Instance()->GetSkipMenuFlag()) {
        EnableGamePanel();
        return;
    }
    mainMenuShown = true;
    Show(mainMenuPanel, true);
}

void GameUIManager::EnableGamePanel() {
    if (gemsGroup) {
        engine::Vector2 position = gemsGroup->anchoredPosition();
        gemsGroup->SetAnchoredPosition({position.x + GemsGroupShift, position.y});
    }
    gamePanelShown = true;
    Show(gamePanel, true);
}

void GameUIManager::SetLoadingPanel(bool visible) {
    loadingShown = visible;
    Show(loadingPanel, visible);
}

void GameUIManager::HandleLevelReloadUI() {
    OnPlayLevel.Raise();
}

void GameUIManager::HandleDirectGameplayUI() {
    OnPlayLevel.Raise();
}

void GameUIManager::Menu_OnPlayButton() {
    mainMenuShown = false;
    Show(mainMenuPanel, false);
    SetLoadingPanel(true);
    Invoke(
        PlayLevelDelay, [] { OnPlayLevel.Raise(); }, engine::TimeKind::Real);
    Invoke(
        LoadingPanelDelay, [this] { SetLoadingPanel(false); }, engine::TimeKind::Real);
    EnableGamePanel();
}

void GameUIManager::Gameplay_ReloadLevel() {
    GameManager* game = GameManager::Instance();
    if (!game->GetInputStatus()) {
        return;
    }
    engine::Tween::KillAll();
    game->SetReloadLevelFlag(true);
    HandleExit(false, 0.0f);
}

void GameUIManager::OnBackPressed() {
    if (!backStack.CloseTop()) {
        quitPrompt.Open();
    }
}

void GameUIManager::HandleWinUI(int rewardAmount) {
    Show(bottomButtons, false);
    // A dropped chest is kept in the inventory; its prompt belongs to the chest screens.
    GameManager::Instance()->RollForChest();
    normalReward = rewardAmount;
    // The win panel's choice of rewards comes later; the plain reward is taken at once.
    rewardValue = normalReward;
    UpdateRewardAndExit(rewardValue);
}

void GameUIManager::UpdateRewardAndExit(int value) {
    GameManager::Instance()->UpdateCoins(value);
    HandleExit(true, WinExitDelay);
}

void GameUIManager::HandleLostUI() {
    Show(bottomButtons, false);
    // Without the lose panel's slots offer the only way on is to leave the level.
    HandleExit(false, LoseExitDelay);
}

void GameUIManager::SetPowerButton(Powerup powerup, PowerupButtonState stateToSet, int price,
                                   int quantity) {
    if (!IsPowerup(powerup)) {
        return;
    }
    PowerupBadge& badge = badges[Slot(powerup)];
    if (badge.priceText) {
        badge.priceText->SetText(std::to_string(price));
    }
    if (badge.countText) {
        badge.countText->SetText(std::to_string(quantity));
    }
    badge.state = stateToSet;
}

void GameUIManager::SetFade(float alpha) {
    fadeAlpha = alpha;
    if (darkRealm) {
        darkRealm->SetAlpha(alpha);
    }
}

void GameUIManager::StartFade(float from, float to, BlackFadeStatus status, bool hasWon) {
    fadeTween.Kill();
    SetFade(from);
    fadeShown = true;
    Show(darkRealm, true);
    fadeTween = engine::Tween::To<float>(
                    Watch(), [this] { return fadeAlpha; },
                    [this](const float& alpha) { SetFade(alpha); }, to, FadeSeconds)
                    .SetEase(engine::Ease::Linear)
                    .OnComplete([this, status, hasWon] {
                        if (status == BlackFadeStatus::Invisible) {
                            fadeShown = false;
                            Show(darkRealm, false);
                        }
                        OnFadeStateUpdate.Raise(status, hasWon);
                    });
}

void GameUIManager::BlackFadeIn(bool hasWon) {
    StartFade(1.0f, 0.0f, BlackFadeStatus::Invisible, hasWon);
}

void GameUIManager::BlackFadeOut(bool hasWon) {
    StartFade(0.0f, 1.0f, BlackFadeStatus::Visible, hasWon);
}

void GameUIManager::HandleExit(bool hasWon, float delay) {
    exitConnection = OnFadeStateUpdate.Subscribe(
        Watch(), [this](BlackFadeStatus state, bool won) { OnFinishFadeComplete(state, won); });
    Invoke(
        delay, [this, hasWon] { BlackFadeOut(hasWon); }, engine::TimeKind::Real);
}

void GameUIManager::OnFinishFadeComplete(BlackFadeStatus state, bool hasWon) {
    exitConnection.Disconnect();
    if (state == BlackFadeStatus::Visible) {
        GameManager::Instance()->ReloadScene(hasWon);
    }
}

void GameUIManager::OnCoinsChangeListener(int value) {
    coinsValue = value;
    if (coinsCountTMP) {
        coinsCountTMP->SetText(std::to_string(value));
    }
}

void GameUIManager::OnGemsChangeListener(int value) {
    gemsValue = value;
    if (gemsCountTMP) {
        gemsCountTMP->SetText(std::to_string(value));
    }
}

// Only the start-up sync reaches the switches; later changes come from the switches themselves.
void GameUIManager::OnSoundStateUpdate(bool value) {
    soundState = value;
    soundConnection.Disconnect();
}

void GameUIManager::OnHapticsStateUpdate(bool value) {
    hapticsState = value;
    hapticsConnection.Disconnect();
}

void GameUIManager::OnPowerupCountUpdate(Powerup powerup, int value) {
    if (!IsPowerup(powerup)) {
        return;
    }
    if (engine::Text* count = badges[Slot(powerup)].countText) {
        count->SetText(std::to_string(value));
    }
}

void GameUIManager::OnLevelSelectedChangeListener(int value) {
    if (levelButtonTMP) {
        levelButtonTMP->SetText("Play\nLevel " + std::to_string(value));
    }
    if (levelNumberTMP) {
        levelNumberTMP->SetText(std::to_string(value));
    }
}

bool GameUIManager::IsMainMenuShown() const {
    return mainMenuShown;
}
bool GameUIManager::IsGamePanelShown() const {
    return gamePanelShown;
}
bool GameUIManager::IsLoadingPanelShown() const {
    return loadingShown;
}
bool GameUIManager::IsFadeShown() const {
    return fadeShown;
}

PowerupButtonState GameUIManager::GetPowerButtonState(Powerup powerup) const {
    return IsPowerup(powerup) ? badges[Slot(powerup)].state : PowerupButtonState::Locked;
}

std::string GameUIManager::GetPowerupCountText(Powerup powerup) const {
    const engine::Text* text = IsPowerup(powerup) ? badges[Slot(powerup)].countText : nullptr;
    return text ? text->text() : std::string();
}

std::string GameUIManager::GetPowerupPriceText(Powerup powerup) const {
    const engine::Text* text = IsPowerup(powerup) ? badges[Slot(powerup)].priceText : nullptr;
    return text ? text->text() : std::string();
}

std::string GameUIManager::GetPlayButtonText() const {
    return levelButtonTMP ? levelButtonTMP->text() : std::string();
}

std::string GameUIManager::GetLevelNumberText() const {
    return levelNumberTMP ? levelNumberTMP->text() : std::string();
}
