#include "game/ui/GameUIManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TimerHandle.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Color.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/ads/AdManager.h"
#include "game/ads/screens/AdLoadingIcon.h"
#include "game/ads/screens/RewardedAdRequest.h"
#include "game/ads/screens/RewardedBadge.h"
#include "game/audio/AudioManager.h"
#include "game/board/WaitingLine.h"
#include "game/flow/AppConstants.h"
#include "game/flow/ChestType.h"
#include "game/flow/GameManager.h"
#include "game/meta/LevelScroller.h"
#include "game/ui/GameplayLayout.h"
#include "game/ui/IconPainter.h"
#include "game/ui/MenuPainter.h"
#include "game/ui/NumberFormatter.h"
#include "game/ui/behaviours/LoadingAnimationEventHandler.h"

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
    BuildMainMenu(*mainMenuPanel);

    gamePanel = &usableAreaPanel->CreateChild("GamePanel");
    Stretch(*gamePanel);
    // Held to the top, so a tall screen never lowers it onto the cars.
    // On a dark pill, so the number reads over the white canopy behind it.
    auto& levelPill = IconPainter::Box(*gamePanel, "LevelPill", {0.0f, -200.0f}, {260.0f, 100.0f},
                                       50.0f, engine::Color(0.25f, 0.22f, 0.2f, 0.85f));
    levelPill.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    levelNumberTMP = &MakeText(levelPill, "LevelNumber", {0.0f, 0.0f}, {260.0f, 100.0f}, 60.0f);
    auto& restart = MakeButton(*gamePanel, "Gameplay_ReloadLevel", {1.0f, 1.0f}, {-110.0f, -260.0f},
                               {140.0f, 140.0f}, engine::Color(0.98f, 0.62f, 0.23f));
    restart.button()->OnClick.Subscribe(Watch(), [this] { Gameplay_ReloadLevel(); });
    IconPainter::Label(restart, "Glyph", "\u21BB", {0.0f, 4.0f}, {140.0f, 140.0f}, 90.0f,
                       engine::Color::White());
    restartButton = &restart;
    BuildPowerupBar(*gamePanel);
    BuildWinPanel(*usableAreaPanel);
    BuildLosePanel(*usableAreaPanel);
    // The counters stay above the end-of-level panels, where the reward's coins land.
    topBar.SetAsLastSibling();
    BuildCoinFlight(root);

    BuildLoadingPanel(root);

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
    auto& gem = IconPainter::Box(*gemsGroup, "GemIcon", {-86.0f, 0.0f}, {58.0f, 58.0f}, 12.0f,
                                 engine::Color(0.3f, 0.85f, 0.95f));
    gem.SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
    IconPainter::Box(gem, "Shine", {-10.0f, 10.0f}, {22.0f, 22.0f}, 5.0f,
                     engine::Color(0.85f, 1.0f, 1.0f));
    gemsCountTMP = &MakeText(*gemsGroup, "Gems", {30.0f, 0.0f}, {190.0f, 96.0f}, 56.0f);
}

namespace {
constexpr engine::Vector2 EndPanelSize{900.0f, 980.0f};
const engine::Color PanelCream(0.99f, 0.96f, 0.9f);

// A dimmed screen that takes every tap, a cream card, and a ribbon with the title on its top.
engine::Image& MakeEndPanel(engine::UIElement& parent, const char* name, const char* title,
                            engine::Color ribbon) {
    auto& dim = parent.CreateChild<engine::Image>(name);
    Stretch(dim);
    dim.SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
    auto& card = IconPainter::Box(dim, "Card", {0.0f, -20.0f}, EndPanelSize, 64.0f, PanelCream);
    auto& band = IconPainter::Box(card, "Ribbon", {0.0f, EndPanelSize.y * 0.5f}, {980.0f, 170.0f},
                                  40.0f, ribbon);
    IconPainter::Label(band, "Title", title, {0.0f, 0.0f}, {940.0f, 170.0f}, 84.0f,
                       engine::Color::White())
        .SetOutline(engine::Color(0.0f, 0.0f, 0.0f, 0.35f), 4.0f);
    return card;
}

engine::Image& MakeWideButton(engine::UIElement& parent, const char* name, const char* label,
                              float y, engine::Color color, engine::Vector2 size = {560.0f, 180.0f},
                              float fontSize = 72.0f) {
    auto& button = MakeButton(parent, name, {0.5f, 0.5f}, {0.0f, y}, size, color);
    IconPainter::Label(button, "Label", label, {0.0f, 0.0f}, size, fontSize, engine::Color::White())
        .SetOutline(engine::Color(0.0f, 0.0f, 0.0f, 0.3f), 4.0f);
    return button;
}
}  // namespace

void GameUIManager::BuildWinPanel(engine::UIElement& parent) {
    engine::Image& card =
        MakeEndPanel(parent, "WinPanel", "Level Complete!", engine::Color(0.36f, 0.78f, 0.35f));
    winPanel = card.parent();
    IconPainter::Label(card, "Stars", "\u2605\u2605\u2605", {0.0f, 300.0f}, {600.0f, 150.0f},
                       130.0f, IconPainter::CoinGold)
        .SetOutline(engine::Color(0.86f, 0.55f, 0.08f), 5.0f);
    IconPainter::Label(card, "Caption", "Reward", {0.0f, 190.0f}, {600.0f, 70.0f}, 50.0f,
                       IconPainter::Ink);
    IconPainter::Coin(card, "RewardCoin", {-130.0f, 95.0f}, 110.0f);
    normalRewardAmountTMP = &IconPainter::Label(card, "NormalRewardAmount", "0", {80.0f, 95.0f},
                                                {300.0f, 120.0f}, 96.0f, IconPainter::Ink);
    normalRewardAmountTMP->SetAlignment(engine::TextAnchor::MiddleLeft);
    // The roulette and the multiplied reward for an ad; the plain reward under them.
    multipliedOffer.Build(card, transform(), -70.0f, -250.0f);
    normalRewardButton =
        &MakeWideButton(card, "normalRewardButton", "Collect", -405.0f,
                        engine::Color(0.36f, 0.78f, 0.35f), {440.0f, 120.0f}, 60.0f);
    Show(winPanel, false);
}

void GameUIManager::BuildLosePanel(engine::UIElement& parent) {
    engine::Image& card =
        MakeEndPanel(parent, "LosePanel", "Out of Slots!", engine::Color(0.9f, 0.36f, 0.33f));
    losePanel = card.parent();
    IconPainter::Label(card, "Message", "Every waiting slot is taken\nand nobody fits the car.",
                       {0.0f, 220.0f}, {800.0f, 240.0f}, 56.0f, IconPainter::Ink);
    BuildSlotsOffer(card);
    normalContinueLevelButton = &MakeWideButton(card, "normalContinueLevelButton", "Leave", -320.0f,
                                                engine::Color(0.98f, 0.62f, 0.23f));
    Show(losePanel, false);
}

// "+3 Slots" for a rewarded ad, its badge showing whether an ad is ready.
void GameUIManager::BuildSlotsOffer(engine::UIElement& card) {
    auto& button = MakeButton(card, "rewardedContinueLevelButton", {0.5f, 0.5f}, {0.0f, -90.0f},
                              {640.0f, 170.0f}, engine::Color(0.55f, 0.33f, 0.88f));
    const RewardedBadge badge = RewardedBadge::Paint(button, {-190.0f, 0.0f}, {200.0f, 110.0f});
    IconPainter::Label(button, "Label", "+3 Slots", {100.0f, 0.0f}, {400.0f, 150.0f}, 70.0f,
                       engine::Color::White())
        .SetOutline(engine::Color(0.0f, 0.0f, 0.0f, 0.3f), 4.0f);
    engine::GameObject& iconObject =
        engine::GameObject::Create("rewardedContinueAdIcon", &transform());
    iconObject.AddComponent<AdLoadingIcon>().SetUp(&button, *badge.icon, *badge.loadingFace,
                                                   *badge.loadedFace);
    rewardedContinueLevelButton = &button;
}

void GameUIManager::BuildCoinFlight(engine::UIElement& coinsLayer) {
    coinsSpawnPoint = &coinsLayer.CreateChild("CoinsSpawnPoint");
    coinsSpawnPoint->SetSizeDelta({10.0f, 10.0f});
    engine::GameObject& object = engine::GameObject::Create("PopupCoinsManager", &transform());
    PopupCoinsManager& coins = object.AddComponent<PopupCoinsManager>();
    PopupCoinsManager::Settings settings;
    settings.animationSprites = PopupCoinsManager::SpinFrames();
    coins.SetUp(currencyIcon, coinsSpawnPoint, currencyIcon, coinsLayer, std::move(settings));
    popupCoinsManager = &coins;
}

// The buttons' state holds without an interface too, so the faces can be tested headless.
void GameUIManager::CreatePowerupButtons() {
    static constexpr const char* names[PowerupCount] = {"passButton", "slotsButton", "swapButton"};
    for (int i = 0; i < PowerupCount; ++i) {
        engine::GameObject& object = engine::GameObject::Create(names[i], &transform());
        badges[Slot(static_cast<Powerup>(i))].button = &object.AddComponent<PowerupButton>();
    }
}

// Three round-cornered tiles along the bottom edge, each with its face and a badge at its foot,
// inside the strip the board is framed above.
void GameUIManager::BuildPowerupBar(engine::UIElement& panel) {
    constexpr float tile = 190.0f;
    const engine::Color tileColor(0.99f, 0.96f, 0.9f);
    const engine::Color badgeColor(0.25f, 0.22f, 0.2f, 0.92f);
    bottomButtons = &panel.CreateChild("BottomButtons");
    bottomButtons->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    bottomButtons->SetPivot({0.5f, 0.0f});
    bottomButtons->SetSizeDelta({0.0f, GameplayLayout::PowerupBarHeight});
    for (int i = 0; i < PowerupCount; ++i) {
        const auto powerup = static_cast<Powerup>(i);
        PowerupBadge& badge = badges[Slot(powerup)];
        const std::string name = badge.button->gameObject().name();
        auto& tileImage =
            MakeButton(*bottomButtons, name, {0.5f, 0.0f},
                       {-260.0f + 260.0f * static_cast<float>(i), 136.0f}, {tile, tile}, tileColor);
        tileImage.SetCornerRadius(48.0f);

        PowerupButton::Faces faces;
        auto& lock = tileImage.CreateChild("Lock");
        lock.SetSizeDelta({tile, tile});
        auto& shade = IconPainter::Box(lock, "Shade", {0.0f, 0.0f}, {tile, tile}, 48.0f,
                                       engine::Color(0.36f, 0.38f, 0.44f));
        IconPainter::Padlock(shade, "Padlock", {0.0f, 22.0f}, 100.0f);
        IconPainter::Label(
            shade, "Gate",
            "Level " + std::to_string(AppConstants::DefaultPowerupLevelGates[Slot(powerup)]),
            {0.0f, -52.0f}, {tile, 50.0f}, 36.0f, engine::Color::White());
        faces.lockGroupTransform = &lock;

        auto& icon = tileImage.CreateChild("Icon");
        icon.SetSizeDelta({tile, tile});
        IconPainter::PowerupIcon(icon, "Picture", powerup, {0.0f, 14.0f}, 140.0f);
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
        const RewardedBadge adBadge =
            RewardedBadge::Paint(frame, {0.0f, 0.0f}, {tile * 0.74f, 62.0f});
        faces.adGroupTransform = adBadge.badge;
        engine::GameObject::Create(name + "AdIcon", &transform())
            .AddComponent<AdLoadingIcon>()
            .SetUp(adBadge.badge, *adBadge.icon, *adBadge.loadingFace, *adBadge.loadedFace);
        badge.button->SetUp(powerup, &tileImage, faces);
    }
}

// The page strip with its tab bar, the title and play button on the main page, the settings
// panel over the pages and, topmost, the cog that opens it.
void GameUIManager::BuildMainMenu(engine::UIElement& menu) {
    menuPages.Build(menu, [this](MenuType target) { HandleMenuSwitch(target); });
    engine::UIElement& page = *menuPages.GetMainPage();
    auto& title = IconPainter::Label(page, "Title", "Coaster\nQueue", {0.0f, -420.0f},
                                     {1000.0f, 300.0f}, 150.0f, engine::Color::White());
    title.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    title.SetOutline(MenuPainter::Night, 8.0f);

    auto& play = MenuPainter::Button(page, "Menu_OnPlayButton", {0.0f, 300.0f}, {620.0f, 250.0f},
                                     MenuPainter::Green);
    play.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    play.button()->OnClick.Subscribe(Watch(), [this] {
        UIClickSfx();
        Menu_OnPlayButton();
    });
    playButton = &play;
    levelButtonTMP = &IconPainter::Label(play, "Label", "Play", {0.0f, 0.0f}, {580.0f, 250.0f},
                                         72.0f, engine::Color::White());
    levelButtonTMP->SetOutline(engine::Color(0.16f, 0.45f, 0.16f), 4.0f);

    auto& settingsArea = menu.CreateChild("SettingsArea");
    settingsArea.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    settingsArea.SetOffsetMin({0.0f, MenuPages::TabBarHeight});
    settingsArea.SetOffsetMax({0.0f, 0.0f});
    settingsPanel.Build(settingsArea, transform());

    auto& cogButton = MenuPainter::Button(menu, "Menu_OnSettingsButton", {-90.0f, -70.0f},
                                          {124.0f, 124.0f}, MenuPainter::Night);
    cogButton.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    cogButton.SetCornerRadius(62.0f);
    cogButton.button()->OnClick.Subscribe(Watch(), [this] {
        UIClickSfx();
        Menu_OnSettingsButton();
    });
    settingsPanel.SetCog(MenuPainter::Cog(cogButton, "Cog", {0.0f, 0.0f}, 92.0f,
                                          engine::Color::White(), MenuPainter::Night));
    settingsButton = &cogButton;
}

// Sky blue with the title and a loading text whose dots appear one by one.
void GameUIManager::BuildLoadingPanel(engine::UIElement& root) {
    auto& panel = root.CreateChild<engine::Image>("LoadingPanel");
    Stretch(panel);
    panel.SetColor(MenuPainter::Sky);
    loadingPanel = &panel;
    auto& title = IconPainter::Label(panel, "Title", "Coaster\nQueue", {0.0f, 200.0f},
                                     {1000.0f, 300.0f}, 150.0f, engine::Color::White());
    title.SetOutline(MenuPainter::Night, 8.0f);
    loadingTextTMP = &IconPainter::Label(panel, "Label", "Loading...", {0.0f, -160.0f},
                                         {800.0f, 120.0f}, 72.0f, engine::Color::White());
    // Left-aligned in a box the width of the whole text, so the word stays put as dots come.
    loadingTextTMP->SetAlignment(engine::TextAnchor::MiddleLeft);
    loadingTextTMP->SetSizeDelta({340.0f, 120.0f});
    engine::GameObject& dots = engine::GameObject::Create("LoadingText", &transform());
    dots.SetActive(false);
    loadingDots = &dots.AddComponent<LoadingAnimationEventHandler>(*loadingTextTMP);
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
    markersConnection = GameManager::OnColorBlindMarkersUpdate.Subscribe(
        watch, [this](bool v) { OnColorBlindMarkersUpdate(v); });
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
    markersConnection.Disconnect();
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
    menuPages.HideAll();
    if (GameManager::Instance()->GetSkipMenuFlag()) {
        EnableGamePanel();
        return;
    }
    mainMenuShown = true;
    Show(mainMenuPanel, true);
    menuPages.HandleActiveMenu();
    menuPages.HandleMainButtonAnimations();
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
    loadingDotsTween.Kill();
    if (LoadingAnimationEventHandler* dots = loadingDots.get()) {
        dots->gameObject().SetActive(visible);
        if (visible) {
            loadingDotsTween = engine::Tween::DelayedCall(Watch(), LoadingDotSeconds, [this] {
                                   if (LoadingAnimationEventHandler* d = loadingDots.get()) {
                                       d->AnimationSecondEvent();
                                   }
                               }).SetLoops(-1);
        }
    }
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

void GameUIManager::Menu_OnSettingsButton() {
    settingsPanel.Toggle();
}

void GameUIManager::Menu_OnShopButton() {
    HandleMenuSwitch(MenuType::Shop);
}

void GameUIManager::Menu_OnChestButton() {
    HandleMenuSwitch(MenuType::Chest);
}

void GameUIManager::Menu_OnMenuButton() {
    HandleMenuSwitch(MenuType::Main);
}

void GameUIManager::HandleMenuSwitch(MenuType target) {
    if (settingsPanel.IsOpen()) {
        Menu_OnSettingsButton();
    }
    if (menuPages.HandleMenuSwitch(target) && target == MenuType::Shop && shopManager) {
        shopManager->HideCards();
        shopPopulateCall = engine::Tween::DelayedCall(Watch(), ShopPopulateDelay, [this] {
            if (shopManager) {
                shopManager->PopulateSkinCards();
            }
        });
    }
}

void GameUIManager::UIClickSfx() {
    if (AudioManager::Exists()) {
        AudioManager::Instance()->PlaySound(SoundEffect::UiGenericButtonClick);
    }
}

void GameUIManager::Gameplay_ReloadLevel() {
    GameManager* game = GameManager::Instance();
    if (!game->GetInputStatus() || levelEnded || exitStarted) {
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

bool GameUIManager::EndLevel() {
    if (levelEnded) {
        return false;
    }
    levelEnded = true;
    Show(bottomButtons, false);
    if (restartButton && restartButton->button()) {
        restartButton->button()->SetInteractable(false);
    }
    return true;
}

void GameUIManager::HandleWinUI(int rewardAmount) {
    if (!EndLevel()) {
        return;
    }
    // A dropped chest waits in the inventory; the chest screens show it.
    GameManager::Instance()->RollForChest();
    EnableWinPanel(rewardAmount);
}

// The multiplied reward needs a rewarded ad: without an ad manager the roulette and its button
// stay hidden, so a press can never leave the panel waiting for an ad that cannot come.
void GameUIManager::EnableWinPanel(int rewardAmount) {
    winPanelShown = true;
    Show(winPanel, true);
    if (AudioManager::Exists()) {
        AudioManager::Instance()->PlaySound(SoundEffect::LevelWinPanel);
    }
    normalReward = rewardAmount;
    if (normalRewardAmountTMP) {
        normalRewardAmountTMP->SetText(
            NumberFormatter::FormatNumber(static_cast<float>(normalReward)));
    }
    SetInteractable(normalRewardButton, true);
    if (normalRewardButton) {
        normalRewardConnection = normalRewardButton->button()->OnClick.Subscribe(
            Watch(), [this] { OnNormalRewardPress(); });
    }
    engine::UIElement* multiplied = multipliedOffer.GetButton();
    const bool offered = AdManager::Exists();
    Show(multiplied, offered);
    SetInteractable(multiplied, true);
    if (multiplied && offered) {
        multipliedRewardConnection =
            multiplied->button()->OnClick.Subscribe(Watch(), [this] { OnMultipliedRewardPress(); });
        multipliedOffer.Begin(normalReward, normalCoinsCount);
    }
}

void GameUIManager::OnNormalRewardPress() {
    SetInteractable(multipliedOffer.GetButton(), false);
    normalRewardConnection.Disconnect();
    if (AudioManager::Exists()) {
        AudioManager::Instance()->PlayUIGenericClick();
    }
    SpawnRewardCoins(normalRewardButton, normalReward, normalCoinsCount);
}

void GameUIManager::OnMultipliedRewardPress() {
    SetInteractable(normalRewardButton, false);
    multipliedRewardConnection.Disconnect();
    if (AudioManager::Exists()) {
        AudioManager::Instance()->PlayUIGenericClick();
    }
    multipliedOffer.StopSweep();
    RewardedAdRequest::Show("LvlWMultiplied", Watch(),
                            [this](bool earned) { OnMultipliedRewardAnswer(earned); });
}

void GameUIManager::OnMultipliedRewardAnswer(bool earned) {
    engine::Time::SetTimeScale(1.0f);
    if (earned) {
        Invoke(
            MultipliedCoinsDelay,
            [this] {
                SpawnRewardCoins(multipliedOffer.GetButton(), multipliedOffer.GetMultipliedReward(),
                                 multipliedOffer.GetMultipliedCoinsCount());
            },
            engine::TimeKind::Real);
        return;
    }
    SetInteractable(normalRewardButton, true);
    if (engine::UIElement* multiplied = multipliedOffer.GetButton()) {
        multipliedRewardConnection =
            multiplied->button()->OnClick.Subscribe(Watch(), [this] { OnMultipliedRewardPress(); });
    }
    multipliedOffer.RestartSweep();
}

// The reward's coins fly from the pressed button to the counter; the last one credits value.
void GameUIManager::SpawnRewardCoins(engine::UIElement* from, int value, int count) {
    SetInteractable(normalRewardButton, false);
    SetInteractable(multipliedOffer.GetButton(), false);
    rewardValue = value;
    PopupCoinsManager* coins = popupCoinsManager.get();
    if (coins == nullptr || coinsSpawnPoint == nullptr || from == nullptr) {
        HandleCoinsAnimationComplete();
        return;
    }
    coinsSpawnPoint->SetPosition(from->position());
    coinsCompleteConnection = coins->OnCoinAnimationComplete.Subscribe(
        Watch(), [this] { HandleCoinsAnimationComplete(); });
    coins->SpawnCoins(count);
}

void GameUIManager::HandleCoinsAnimationComplete() {
    coinsCompleteConnection.Disconnect();
    engine::Log::Info("End");
    UpdateRewardAndExit(rewardValue);
}

void GameUIManager::UpdateRewardAndExit(int value) {
    GameManager::Instance()->UpdateCoins(value);
    multipliedOffer.Detach();
    if (AdManager* ads = AdManager::Existing()) {
        ads->ShowInterstitial("LvlComplete", [](bool) { engine::Time::SetTimeScale(1.0f); });
    }
    HandleExit(true, WinExitDelay);
}

void GameUIManager::HandleLostUI() {
    if (!EndLevel()) {
        return;
    }
    EnableLosePanel();
}

// The slots offer needs a rewarded ad, and room in the waiting line for the slots it gives: an
// ad watched for no slot would leave the level stuck.
void GameUIManager::EnableLosePanel() {
    losePanelShown = true;
    Show(losePanel, true);
    const WaitingLine* line = GameManager::Instance()->GetWaitingLine();
    const bool room =
        line == nullptr || static_cast<int>(line->GetBufferNodes().size()) < line->GetMaxSize();
    Show(rewardedContinueLevelButton, AdManager::Exists() && room);
    if (AudioManager::Exists()) {
        AudioManager::Instance()->PlaySound(SoundEffect::LevelLosePanel);
    }
    SetInteractable(normalContinueLevelButton, true);
    SetInteractable(rewardedContinueLevelButton, true);
    normalContinueConnection.Disconnect();
    rewardedContinueConnection.Disconnect();
    if (normalContinueLevelButton) {
        normalContinueConnection = normalContinueLevelButton->button()->OnClick.Subscribe(
            Watch(), [this] { OnNormalContinueGamePress(); });
    }
    if (rewardedContinueLevelButton) {
        rewardedContinueConnection = rewardedContinueLevelButton->button()->OnClick.Subscribe(
            Watch(), [this] { OnRewardedContinueGamePress(); });
    }
}

void GameUIManager::OnNormalContinueGamePress() {
    SetInteractable(rewardedContinueLevelButton, false);
    normalContinueConnection.Disconnect();
    SetInteractable(normalContinueLevelButton, false);
    if (AudioManager::Exists()) {
        AudioManager::Instance()->PlayUIGenericClick();
    }
    if (AdManager* ads = AdManager::Existing()) {
        ads->ShowInterstitial("LvlLExit", [](bool) { engine::Time::SetTimeScale(1.0f); });
    }
    HandleExit(false, LoseExitDelay);
}

void GameUIManager::OnRewardedContinueGamePress() {
    engine::Log::Info("Rewarded Continue");
    SetInteractable(normalContinueLevelButton, false);
    rewardedContinueConnection.Disconnect();
    if (AudioManager::Exists()) {
        AudioManager::Instance()->PlayUIGenericClick();
    }
    RewardedAdRequest::Show("LvlLSlots", Watch(),
                            [this](bool earned) { OnRewardedContinueAnswer(earned); });
}

// Earned: three more slots and the level plays on, so it can end once more.
void GameUIManager::OnRewardedContinueAnswer(bool earned) {
    engine::Time::SetTimeScale(1.0f);
    if (!earned) {
        // One offer per loss: the button takes no more presses.
        SetInteractable(rewardedContinueLevelButton, false);
        SetInteractable(normalContinueLevelButton, true);
        return;
    }
    GameManager::Instance()->AddLevelLostSlots();
    Show(bottomButtons, true);
    losePanelShown = false;
    Show(losePanel, false);
    levelEnded = false;
    SetInteractable(restartButton, true);
}

void GameUIManager::SetInteractable(engine::UIElement* button, bool value) {
    if (button && button->button()) {
        button->button()->SetInteractable(value);
    }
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

// One exit per scene: its fade and reload are never started twice.
void GameUIManager::HandleExit(bool hasWon, float delay) {
    if (exitStarted) {
        return;
    }
    exitStarted = true;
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
    settingsPanel.SetSoundFlag(value);
    soundConnection.Disconnect();
}

void GameUIManager::OnHapticsStateUpdate(bool value) {
    hapticsState = value;
    settingsPanel.SetHapticsFlag(value);
    hapticsConnection.Disconnect();
}

void GameUIManager::OnColorBlindMarkersUpdate(bool value) {
    settingsPanel.SetMarkersFlag(value);
    markersConnection.Disconnect();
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

std::string GameUIManager::GetLoadingText() const {
    return loadingTextTMP ? loadingTextTMP->text() : std::string();
}

std::string GameUIManager::GetLevelNumberText() const {
    return levelNumberTMP ? levelNumberTMP->text() : std::string();
}

std::string GameUIManager::GetCoinsText() const {
    return coinsCountTMP ? coinsCountTMP->text() : std::string();
}

std::string GameUIManager::GetGemsText() const {
    return gemsCountTMP ? gemsCountTMP->text() : std::string();
}

std::string GameUIManager::GetNormalRewardText() const {
    return normalRewardAmountTMP ? normalRewardAmountTMP->text() : std::string();
}
