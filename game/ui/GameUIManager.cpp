#include "game/ui/GameUIManager.h"

#include "engine/core/GameObject.h"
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
#include "game/flow/AppConstants.h"
#include "game/flow/ChestType.h"
#include "game/flow/GameManager.h"
#include "game/meta/LevelScroller.h"
#include "game/ui/GameplayLayout.h"
#include "game/ui/IconPainter.h"
#include "game/ui/NumberFormatter.h"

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
    CreatePowerupButtons();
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
    BuildCounters(topBar);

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
    // On a dark pill, so the number reads over the white canopy behind it.
    auto& levelPill = IconPainter::Box(*gamePanel, "LevelPill", {0.0f, -200.0f}, {260.0f, 100.0f},
                                       50.0f, engine::Color(0.25f, 0.22f, 0.2f, 0.85f));
    levelPill.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    levelNumberTMP = &MakeText(levelPill, "LevelNumber", {0.0f, 0.0f}, {260.0f, 100.0f}, 60.0f);
    auto& restart = MakeButton(*gamePanel, "RestartButton", {1.0f, 1.0f}, {-110.0f, -260.0f},
                               {140.0f, 140.0f}, engine::Color(0.98f, 0.62f, 0.23f));
    restart.button()->OnClick.Subscribe(Watch(), [this] { Gameplay_ReloadLevel(); });
    IconPainter::Label(restart, "Glyph", "\u21BB", {0.0f, 4.0f}, {140.0f, 140.0f}, 90.0f,
                       engine::Color::White());
    restartButton = &restart;
    BuildPowerupBar(*gamePanel);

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

// Each counter is a dark pill with its icon at the left end; the coin icon is where the
// reward's coins fly to.
void GameUIManager::BuildCounters(engine::UIElement& topBar) {
    const engine::Color pill(0.25f, 0.22f, 0.2f, 0.85f);
    auto& coins =
        IconPainter::Box(topBar, "CoinsGroup", {-250.0f, -10.0f}, {330.0f, 96.0f}, 48.0f, pill);
    currencyIcon = &IconPainter::Coin(coins, "CoinIcon", {-135.0f, 0.0f}, 100.0f);
    coinsCountTMP = &MakeText(coins, "Coins", {30.0f, 0.0f}, {250.0f, 96.0f}, 56.0f);
    gemsGroup =
        &IconPainter::Box(topBar, "GemsGroup", {150.0f, -10.0f}, {260.0f, 96.0f}, 48.0f, pill);
    auto& gem = IconPainter::Box(*gemsGroup, "GemIcon", {-100.0f, 0.0f}, {64.0f, 64.0f}, 12.0f,
                                 engine::Color(0.3f, 0.85f, 0.95f));
    gem.SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
    IconPainter::Box(gem, "Shine", {-10.0f, 10.0f}, {22.0f, 22.0f}, 5.0f,
                     engine::Color(0.85f, 1.0f, 1.0f));
    gemsCountTMP = &MakeText(*gemsGroup, "Gems", {30.0f, 0.0f}, {190.0f, 96.0f}, 56.0f);
}

// The buttons' state holds without an interface too, so the faces can be tested headless.
void GameUIManager::CreatePowerupButtons() {
    static constexpr const char* names[PowerupCount] = {"passButton", "slotsButton", "swapButton"};
    for (int i = 0; i < PowerupCount; ++i) {
        engine::GameObject& object = engine::GameObject::Create(names[i], &transform());
        badges[Slot(static_cast<Powerup>(i))].button = &object.AddComponent<PowerupButton>();
    }
}

// Three round-cornered tiles along the bottom edge, each with its face, a badge at its foot
// and the powerup's name under it.
void GameUIManager::BuildPowerupBar(engine::UIElement& panel) {
    constexpr float tile = 230.0f;
    const engine::Color tileColor(0.99f, 0.96f, 0.9f);
    const engine::Color badgeColor(0.25f, 0.22f, 0.2f, 0.92f);
    bottomButtons = &panel.CreateChild("BottomButtons");
    bottomButtons->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    bottomButtons->SetPivot({0.5f, 0.0f});
    bottomButtons->SetAnchoredPosition({0.0f, 30.0f});
    bottomButtons->SetSizeDelta({0.0f, 370.0f});
    for (int i = 0; i < PowerupCount; ++i) {
        const auto powerup = static_cast<Powerup>(i);
        PowerupBadge& badge = badges[Slot(powerup)];
        const std::string name = badge.button->gameObject().name();
        auto& tileImage =
            MakeButton(*bottomButtons, name, {0.5f, 0.0f},
                       {-300.0f + 300.0f * static_cast<float>(i), 240.0f}, {tile, tile}, tileColor);
        tileImage.SetCornerRadius(56.0f);

        PowerupButton::Faces faces;
        auto& lock = tileImage.CreateChild("Lock");
        lock.SetSizeDelta({tile, tile});
        auto& shade = IconPainter::Box(lock, "Shade", {0.0f, 0.0f}, {tile, tile}, 56.0f,
                                       engine::Color(0.36f, 0.38f, 0.44f));
        IconPainter::Padlock(shade, "Padlock", {0.0f, 22.0f}, 120.0f);
        IconPainter::Label(
            shade, "Gate",
            "Level " + std::to_string(AppConstants::DefaultPowerupLevelGates[Slot(powerup)]),
            {0.0f, -72.0f}, {tile, 60.0f}, 40.0f, engine::Color::White());
        faces.lockGroupTransform = &lock;

        auto& icon = tileImage.CreateChild("Icon");
        icon.SetSizeDelta({tile, tile});
        IconPainter::PowerupIcon(icon, "Picture", powerup, {0.0f, 10.0f}, 170.0f);
        faces.powerupButtonGroupTransform = &icon;

        auto& frame = IconPainter::Box(tileImage, "Badge", {0.0f, -tile * 0.5f},
                                       {tile * 0.86f, 76.0f}, 38.0f, badgeColor);
        faces.priceGroupTransform = &frame;
        badge.countText = &IconPainter::Label(frame, "Count", "0", {0.0f, 0.0f},
                                              {tile * 0.86f, 76.0f}, 48.0f, engine::Color::White());
        badge.priceText = &IconPainter::Label(frame, "Price", "0", {22.0f, 0.0f},
                                              {tile * 0.6f, 76.0f}, 44.0f, engine::Color::White());
        IconPainter::Coin(*badge.priceText, "Coin", {-78.0f, 0.0f}, 50.0f);
        faces.quantityTMP = badge.countText;
        faces.priceTMP = badge.priceText;
        faces.adGroupTransform =
            &IconPainter::AdBadge(frame, "Ad", {0.0f, 0.0f}, {tile * 0.74f, 62.0f});

        auto& label =
            IconPainter::Label(*bottomButtons, PowerupName(powerup) + "Name", PowerupName(powerup),
                               {-300.0f + 300.0f * static_cast<float>(i), 30.0f}, {tile, 56.0f},
                               44.0f, engine::Color::White());
        label.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
        label.SetOutline(engine::Color(0.0f, 0.0f, 0.0f, 0.6f), 3.0f);
        badge.button->SetUp(powerup, &tileImage, faces);
    }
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
        badge.priceText->SetText(NumberFormatter::FormatNumber(static_cast<float>(price)));
    }
    if (badge.countText) {
        badge.countText->SetText(std::to_string(quantity));
    }
    if (PowerupButton* button = badge.button.get()) {
        button->SetState(stateToSet);
    }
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
        coinsCountTMP->SetText(NumberFormatter::FormatNumber(static_cast<float>(value)));
    }
}

void GameUIManager::OnGemsChangeListener(int value) {
    gemsValue = value;
    if (gemsCountTMP) {
        gemsCountTMP->SetText(NumberFormatter::FormatNumber(static_cast<float>(value)));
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

PowerupButton* GameUIManager::GetPowerupButton(Powerup powerup) const {
    return IsPowerup(powerup) ? badges[Slot(powerup)].button.get() : nullptr;
}

PowerupButtonState GameUIManager::GetPowerButtonState(Powerup powerup) const {
    const PowerupButton* button = GetPowerupButton(powerup);
    return button ? button->GetState() : PowerupButtonState::Locked;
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
