/*
 * Builds the game's interface in code and steers it from the opening fade to the scene reload.
 * Awake creates the power-up buttons and, when a UI system exists, the screens; Start then picks
 * the menu or the game panel. A level ends through HandleWinUI or HandleLostUI, whose panels lead
 * by way of coins, ads or a plain press to HandleExit, which fades to black and reloads. The flags
 * levelEnded and exitStarted keep those steps from running twice. Element pointers stay null
 * without a UI system, so the event handlers test them before use.
 */
#include "game/ui/GameUIManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/TimerHandle.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Color.h"
#include "engine/sdk/AdScreen.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/ads/AdManager.h"
#include "game/ads/screens/AdLoadingIcon.h"
#include "game/ads/screens/BannerAdView.h"
#include "game/ads/screens/RewardedAdRequest.h"
#include "game/ads/screens/RewardedBadge.h"
#include "game/audio/AudioManager.h"
#include "game/board/WaitingLine.h"
#include "game/flow/AppConstants.h"
#include "game/flow/ChestType.h"
#include "game/flow/GameManager.h"
#include "game/meta/LevelScroller.h"
#include "game/ui/ChestUIController.h"
#include "game/ui/CrossPromoBtn.h"
#include "game/ui/GameplayLayout.h"
#include "game/ui/GameplayPanel.h"
#include "game/ui/IconPainter.h"
#include "game/ui/MenuPainter.h"
#include "game/ui/NumberFormatter.h"
#include "game/ui/behaviours/GenericButtonScript.h"
#include "game/ui/behaviours/LoadingAnimationEventHandler.h"
#include "game/ui/behaviours/RotationScript.h"
#include "game/ui/behaviours/StateMachineHandler.h"

// Static, so it belongs to the class and not to one scene's manager. It is raised by the play
// button after a delay, and at once by the reload and direct-play handlers.
engine::Event<> GameUIManager::OnPlayLevel;

namespace {
constexpr float ReferenceHeight = GameplayLayout::ReferenceHeight;

// Accepts null so that the state flags and the flow around them work the same when no screens were
// built.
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

// Both anchors are the same point, so size is the button's real size and does not stretch with the
// parent. The corner radius is a quarter of the height: 180 gives 45.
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

// Does no check itself. Callers either test IsPowerup first or loop below PowerupCount, and a new
// caller has to do the same before indexing badges.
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
    // The button components must exist before BuildScreens, which calls SetUp on each of them to
    // attach its tile.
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
    // The order of creation below is the stacking order, as later siblings lie over earlier ones.
    // Moving a block changes what covers what.
    engine::UIElement& root = canvas->root();

    usableAreaPanel = &root.CreateChild("UsableArea");
    canvas->FitToSafeArea(*usableAreaPanel);

    gameplay.BuildTopBar(*usableAreaPanel);

    mainMenuPanel = &usableAreaPanel->CreateChild("MainMenu");
    Stretch(*mainMenuPanel);
    BuildMainMenu(*mainMenuPanel);

    gameplay.BuildGamePanel(*usableAreaPanel);
    gameplay.RestartButton()->button()->OnClick.Subscribe(Watch(),
                                                          [this] { Gameplay_ReloadLevel(); });
    // Each badge now joins a button made by CreatePowerupButtons with the texts and faces of its
    // tile, so later updates reach both through one array slot.
    for (int i = 0; i < PowerupCount; ++i) {
        const GameplayPanel::Tile& tile = gameplay.GetTile(static_cast<Powerup>(i));
        PowerupBadge& badge = badges[static_cast<std::size_t>(i)];
        badge.countText = tile.countText;
        badge.priceText = tile.priceText;
        badge.button->SetUp(static_cast<Powerup>(i), tile.button, tile.faces);
        engine::GameObject::Create(std::string(GameplayPanel::TileNames[i]) + "AdIcon",
                                   &transform())
            .AddComponent<AdLoadingIcon>()
            .SetUp(tile.adBadge.badge, *tile.adBadge.icon, *tile.adBadge.loadingFace,
                   *tile.adBadge.loadedFace);
    }
    BuildWinPanel(*usableAreaPanel);
    BuildLosePanel(*usableAreaPanel);
    chestPrompt.Build(*usableAreaPanel);
    rewardPanel.Build(*usableAreaPanel);
    // The counters stay above the end-of-level panels, where the reward's coins land.
    gameplay.TopBar()->SetAsLastSibling();
    // The coins are given the root as their layer, not the usable area, so they can fly above the
    // end panels.
    BuildCoinFlight(root);

    // The loading panel is a child of the root too and so covers the whole canvas, including the
    // strip that a top banner takes from the usable area.
    BuildLoadingPanel(root);

    tutorialLayer = &root.CreateChild("TutorialLayer");
    Stretch(*tutorialLayer);

    // The black cover comes after the panels, the coins and the tutorial layer, so a fade hides
    // them all. The quit prompt is built after it and stays on top.
    darkRealm = &root.CreateChild<engine::Image>("DarkRealm");
    Stretch(*darkRealm);
    darkRealm->SetColor(engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
    quitPrompt.Build(root);

    // These start hidden; SetDefaultUI, called from Start, decides which of the first two to show.
    Show(mainMenuPanel, false);
    Show(gameplay.GamePanel(), false);
    Show(loadingPanel, false);
    Show(darkRealm, false);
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
    // The ribbon's centre sits on the card's top edge at y = 490, half above it, and its 980 width
    // reaches 40 units past the 900 wide card on each side.
    auto& band = IconPainter::Box(card, "Ribbon", {0.0f, EndPanelSize.y * 0.5f}, {980.0f, 170.0f},
                                  40.0f, ribbon);
    IconPainter::Label(band, "Title", title, {0.0f, 0.0f}, {940.0f, 170.0f}, 84.0f,
                       engine::Color::White())
        .SetOutline(engine::Color(0.0f, 0.0f, 0.0f, 0.35f), 4.0f);
    // The card is returned for adding content, but it is its parent, the dimmed screen, that has
    // to be shown or hidden. Both callers fetch it with card.parent().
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
    // Centred at -405 with a height of 120, the button ends at -465, which leaves 25 units above
    // the card's lower edge at -490.
    normalRewardButton =
        &MakeWideButton(card, "normalRewardButton", "Collect", -405.0f,
                        engine::Color(0.36f, 0.78f, 0.35f), {440.0f, 120.0f}, 60.0f);
    Show(winPanel, false);
}

void GameUIManager::BuildLosePanel(engine::UIElement& parent) {
    engine::Image& card =
        MakeEndPanel(parent, "LosePanel", "Out of Slots!", engine::Color(0.9f, 0.36f, 0.33f));
    losePanel = card.parent();
    BuildFullSlots(card, {0.0f, 290.0f});
    IconPainter::Label(card, "Message", "Every waiting slot is taken\nand nobody fits the car.",
                       {0.0f, 110.0f}, {800.0f, 200.0f}, 56.0f, IconPainter::Ink);
    BuildSlotsOffer(card);
    normalContinueLevelButton = &MakeWideButton(card, "normalContinueLevelButton", "Leave", -320.0f,
                                                engine::Color(0.98f, 0.62f, 0.23f));
    Show(losePanel, false);
}

// The waiting line as the player left it: every slot taken.
void GameUIManager::BuildFullSlots(engine::UIElement& card, engine::Vector2 position) {
    constexpr int slots = 5;
    constexpr float slot = 120.0f;
    constexpr float gap = 26.0f;
    const engine::Color frame(0.9f, 0.36f, 0.33f);
    const engine::Color figure(0.45f, 0.42f, 0.4f);
    // The pitch is 120 + 26 = 146, so the five boxes stand at -292, -146, 0, 146 and 292 from
    // position.x. Together they are 704 wide and fit the 900 wide card. The 2.0 in the formula is
    // the middle index, so it has to change along with slots.
    for (int i = 0; i < slots; ++i) {
        const float x = position.x + (static_cast<float>(i) - 2.0f) * (slot + gap);
        auto& box = IconPainter::Box(card, "Slot" + std::to_string(i), {x, position.y},
                                     {slot, slot}, 26.0f, frame);
        IconPainter::Box(box, "Floor", {0.0f, 0.0f}, {slot - 16.0f, slot - 16.0f}, 20.0f,
                         PanelCream);
        IconPainter::Disc(box, "Head", {0.0f, 22.0f}, 38.0f, figure);
        IconPainter::Box(box, "Body", {0.0f, -22.0f}, {56.0f, 44.0f}, 18.0f, figure);
    }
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
    // One small element serves every payout: SpawnRewardCoins moves it onto the pressed button
    // before the coins start.
    coinsSpawnPoint = &coinsLayer.CreateChild("CoinsSpawnPoint");
    coinsSpawnPoint->SetSizeDelta({10.0f, 10.0f});
    engine::GameObject& object = engine::GameObject::Create("PopupCoinsManager", &transform());
    PopupCoinsManager& coins = object.AddComponent<PopupCoinsManager>();
    PopupCoinsManager::Settings settings;
    settings.animationSprites = PopupCoinsManager::SpinFrames();
    coins.SetUp(gameplay.CurrencyIcon(), coinsSpawnPoint, gameplay.CurrencyIcon(), coinsLayer,
                std::move(settings));
    // Kept so SpawnRewardCoins can find the component later; if it is gone by then, the reward is
    // credited without a flight.
    popupCoinsManager = &coins;
}

// The buttons' state holds without an interface too, so the faces can be tested headless.
void GameUIManager::CreatePowerupButtons() {
    for (int i = 0; i < PowerupCount; ++i) {
        engine::GameObject& object =
            engine::GameObject::Create(GameplayPanel::TileNames[i], &transform());
        badges[Slot(static_cast<Powerup>(i))].button = &object.AddComponent<PowerupButton>();
    }
}

// The page strip with its tab bar, the title and play button on the main page, the settings
// panel over the pages and, topmost, the cog that opens it.
void GameUIManager::BuildMainMenu(engine::UIElement& menu) {
    // A press on the tab bar comes back through HandleMenuSwitch, so it closes the settings and
    // fills the shop just as the Menu_ methods do.
    menuPages.Build(menu, [this](MenuType target) { HandleMenuSwitch(target); });
    engine::GameObject& chests = engine::GameObject::Create("ChestUIController", &transform());
    chestScreen = &chests.AddComponent<ChestUIController>();
    // The chest page and the main page are made by menuPages.Build, so that call has to stay ahead
    // of these lines.
    chestScreen->Build(*menuPages.GetChestPage());
    engine::UIElement& page = *menuPages.GetMainPage();
    // One line under the top bar, so the level map shows below it.
    auto& title = IconPainter::Label(page, "Title", "Coaster Queue", {0.0f, -250.0f},
                                     {1000.0f, 140.0f}, 104.0f, engine::Color::White());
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

    engine::GameObject& promo = engine::GameObject::Create("CrossPromoBtn", &transform());
    promo.AddComponent<CrossPromoBtn>().Build(page, {150.0f, -470.0f});

    auto& settingsArea = menu.CreateChild("SettingsArea");
    settingsArea.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // The lower edge is lifted by the height of the tab bar, so the settings never cover the tabs
    // and the player can still switch pages.
    settingsArea.SetOffsetMin({0.0f, MenuPages::TabBarHeight});
    settingsArea.SetOffsetMax({0.0f, 0.0f});
    settingsPanel.Build(settingsArea, transform());

    // Created after the settings area, so the cog stays within reach while the panel is open and a
    // second press can close it through Toggle.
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
    // The object that animates the dots, like the spinner's below, starts inactive and is switched
    // on and off by SetLoadingPanel.
    dots.SetActive(false);
    loadingDots = &dots.AddComponent<LoadingAnimationEventHandler>(*loadingTextTMP);
    // Turning clockwise while the panel shows, so the wait reads as work going on.
    auto& ring =
        MenuPainter::Spinner(panel, "Spinner", {0.0f, -360.0f}, 150.0f, engine::Color::White());
    engine::GameObject& spinner = engine::GameObject::Create("LoadingSpinner", &transform());
    spinner.SetActive(false);
    loadingSpinner = &spinner.AddComponent<RotationScript>(ring);
    loadingSpinner->SetRotationSpeed(-LoadingSpinnerSpeed);
}

void GameUIManager::OnEnable() {
    // All subscriptions share this watch and are also held as connections, which OnDisable drops
    // one by one. A new event needs both: a line here and one there.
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
    stateExitConnection = StateMachineHandler::OnStateExitEvent.Subscribe(
        watch, [](int hash) { engine::Log::Info("State Hash: " + std::to_string(hash)); });
    levelSelectedConnection = LevelScroller::OnLevelSelected.Subscribe(
        watch, [this](int v) { OnLevelSelectedChangeListener(v); });
    // Without an input system, or without a Back action in it, the manager simply does not listen
    // for the back key.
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
    stateExitConnection.Disconnect();
    backConnection.Disconnect();
}

void GameUIManager::Start() {
    // The order matters: ComputeScaleFactor reads the offset that FitUsableArea leaves on the
    // panel, so fitting has to come first.
    FitUsableArea();
    ComputeScaleFactor();
    GameManager::Instance()->SetGameUIManagerUp(this);
    SetDefaultUI();
    // False only fills the event's win argument here; this fade opens the scene and reports no
    // result.
    BlackFadeIn(false);
}

void GameUIManager::LateUpdate() {
    // Repeated each frame, since a banner can come or go and the safe area can change while the
    // scene runs.
    FitUsableArea();
}

void GameUIManager::FitUsableArea() {
    if (canvas && usableAreaPanel) {
        canvas->FitToSafeArea(*usableAreaPanel);
        // A top banner takes the top strip of the screen; the counters and the cog move below
        // it, so nothing the player needs sits under the ad.
        const engine::AdScreen* ads =
            engine::Runtime::Current().services().Find<engine::AdScreen>();
        if (ads && ads->Banner(engine::BannerSlot::Top)) {
            // The strip is taken off the offset that the fit above has just left. Upper offsets
            // grow more negative as the edge moves down, hence the subtraction.
            const engine::Vector2 top = usableAreaPanel->offsetMax();
            usableAreaPanel->SetOffsetMax({top.x, top.y - BannerAdView::StripSize.y});
        }
    }
}

void GameUIManager::OnDestroy() {
    // The canvas is owned here, and its elements go with it. The raw element pointers held by this
    // class must not be used after this line.
    canvas.reset();
}

void GameUIManager::ComputeScaleFactor() {
    const float screenHeight =
        engine::UISystem::Exists() ? engine::UISystem::Current().screenSize().y : ReferenceHeight;
    const float top = usableAreaPanel ? usableAreaPanel->offsetMax().y : 0.0f;
    // The result is 1 plus the share of the screen height lost at the top. With top = -96 on a
    // screen 1920 high it is (1 - 1824 / 1920) + 1 = 1.05, and with no inset it is 1.
    scaleFactorY = (1.0f - (top + screenHeight) / screenHeight) + 1.0f;
    scaleFactorYCalculated = true;
}

float GameUIManager::GetYScaleValue() {
    // Computed on demand for callers that ask before Start has run; afterwards the stored value is
    // returned.
    if (!scaleFactorYCalculated) {
        ComputeScaleFactor();
    }
    return scaleFactorY;
}

void GameUIManager::SetDefaultUI() {
    mainMenuShown = false;
    gamePanelShown = false;
    Show(mainMenuPanel, false);
    Show(gameplay.GamePanel(), false);
    menuPages.HideAll();
    // With the skip flag set, the scene opens straight on the game panel and the menu stays
    // hidden, along with all its pages.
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
    gameplay.ShiftGemsForPlay();
    gamePanelShown = true;
    Show(gameplay.GamePanel(), true);
}

void GameUIManager::SetLoadingPanel(bool visible) {
    loadingShown = visible;
    Show(loadingPanel, visible);
    // The old loop is stopped first in both directions: showing the panel twice must not leave two
    // timers adding dots, and hiding it must end the endless one.
    loadingDotsTween.Kill();
    if (RotationScript* spinner = loadingSpinner.get()) {
        spinner->gameObject().SetActive(visible);
    }
    if (LoadingAnimationEventHandler* dots = loadingDots.get()) {
        dots->gameObject().SetActive(visible);
        if (visible) {
            loadingDotsTween = engine::Tween::DelayedCall(Watch(), LoadingDotSeconds, [this] {
                                   // The reference is looked up on every tick because the dots
                                   // object may be destroyed while the timer still runs.
                                   if (LoadingAnimationEventHandler* d = loadingDots.get()) {
                                       d->AnimationSecondEvent();
                                   }
                               }).SetLoops(-1);
        }
    }
}

void GameUIManager::HandleLevelReloadUI() {
    // Raises the same event as the play button, but at once and without the loading panel.
    OnPlayLevel.Raise();
}

void GameUIManager::HandleDirectGameplayUI() {
    OnPlayLevel.Raise();
}

void GameUIManager::Menu_OnPlayButton() {
    mainMenuShown = false;
    Show(mainMenuPanel, false);
    // The loading panel goes up before the delays start, and EnableGamePanel at the end shows the
    // game panel beneath it, so the change from menu to level is covered.
    SetLoadingPanel(true);
    // Both delays count real time, so a changed time scale neither stretches them nor holds them
    // up.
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
    // Only an open panel is toggled; without the test, a page switch would open the settings that
    // were closed.
    if (settingsPanel.IsOpen()) {
        Menu_OnSettingsButton();
    }
    // The switch has to be the first operand: it must run for every target, while the rest only
    // decides whether the shop needs filling. A switch that reports false leaves the cards as they
    // are.
    if (menuPages.HandleMenuSwitch(target) && target == MenuType::Shop && shopManager) {
        shopManager->HideCards();
        shopPopulateCall = engine::Tween::DelayedCall(Watch(), ShopPopulateDelay, [this] {
            // Tested again because the call runs later, and the shop manager may have been unset
            // during the delay.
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
    // Ignored while input is off, after the level has ended, or once an exit is under way, so a
    // restart cannot cut into an end panel or a running reload.
    if (!game->GetInputStatus() || levelEnded || exitStarted) {
        return;
    }
    // All running tweens are stopped before HandleExit, which starts the exit's own fade. The
    // other way round, this call could stop that fade and the scene would never reload.
    engine::Tween::KillAll();
    game->SetReloadLevelFlag(true);
    HandleExit(false, 0.0f);
}

void GameUIManager::OnBackPressed() {
    // Each press closes the topmost open entry, and only a press that finds nothing to close asks
    // about quitting.
    if (!backStack.CloseTop()) {
        quitPrompt.Open();
    }
}

bool GameUIManager::EndLevel() {
    // Wins and losses share this latch: the first report gets true and shows its panel, later ones
    // get false and do nothing. Only an earned continue in OnRewardedContinueAnswer opens it
    // again.
    if (levelEnded) {
        return false;
    }
    levelEnded = true;
    Show(gameplay.BottomButtons(), false);
    if (engine::Image* restart = gameplay.RestartButton()) {
        restart->button()->SetInteractable(false);
    }
    return true;
}

void GameUIManager::HandleWinUI(int rewardAmount) {
    // The latch is tested before the chest roll below, so a repeated win report can neither roll
    // for a second chest nor show the panel twice.
    if (!EndLevel()) {
        return;
    }
    // A dropped chest is shown before the win panel, then waits in the inventory.
    const ChestType dropped = GameManager::Instance()->RollForChest();
    if (dropped == ChestType::Empty) {
        EnableWinPanel(rewardAmount);
        return;
    }
    // The amount is captured by value, since the win panel opens only when the prompt calls back,
    // after this method has returned.
    chestPrompt.DisplayChestPrompt(dropped, [this, rewardAmount] { EnableWinPanel(rewardAmount); });
}

void GameUIManager::DisplayChestRewardPanel(const ChestLoot& loot, ChestType type) {
    rewardPanel.DisplayPanel(loot, type, true);
}

void GameUIManager::ChestRewardPanel_ClosePanel() {
    rewardPanel.DisablePanel();
}

// The multiplied reward needs a rewarded ad: without an ad manager the roulette and its button
// stay hidden, so a press can never leave the panel waiting for an ad that cannot come.
void GameUIManager::EnableWinPanel(int rewardAmount) {
    winPanelShown = true;
    Show(winPanel, true);
    if (AudioManager::Exists()) {
        AudioManager::Instance()->PlaySound(SoundEffect::LevelWinPanel);
    }
    // Kept in a member because the press that pays it out arrives later, through a handler that
    // takes no argument.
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
    // The other offer is locked first, then this handler disconnects itself, so one win pays out
    // through one button only.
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
    // The sweep stops before the ad is requested. It starts again only if the ad goes unrewarded,
    // and otherwise the multiplied reward is read with the sweep at rest.
    multipliedOffer.StopSweep();
    RewardedAdRequest::Show("LvlWMultiplied", Watch(),
                            [this](bool earned) { OnMultipliedRewardAnswer(earned); });
}

void GameUIManager::OnMultipliedRewardAnswer(bool earned) {
    // Time runs at normal speed again whichever way the ad ended, before either branch goes on.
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
    // Without a reward the panel returns to its earlier state: the plain button is unlocked, the
    // multiplied one gets back the listener its press removed, and the roulette moves on.
    SetInteractable(normalRewardButton, true);
    if (engine::UIElement* multiplied = multipliedOffer.GetButton()) {
        multipliedRewardConnection =
            multiplied->button()->OnClick.Subscribe(Watch(), [this] { OnMultipliedRewardPress(); });
    }
    multipliedOffer.RestartSweep();
}

// The reward's coins fly from the pressed button to the counter; the last one credits value.
void GameUIManager::SpawnRewardCoins(engine::UIElement* from, int value, int count) {
    // Both buttons are locked for the whole flight, so no second payout can start before the scene
    // exits.
    SetInteractable(normalRewardButton, false);
    SetInteractable(multipliedOffer.GetButton(), false);
    // The completion event carries no amount, so the value waits here until
    // HandleCoinsAnimationComplete reads it.
    rewardValue = value;
    PopupCoinsManager* coins = popupCoinsManager.get();
    // When the coins cannot be shown, the completion step is called directly. The player still
    // gets the reward and the level still exits.
    if (coins == nullptr || coinsSpawnPoint == nullptr || from == nullptr) {
        HandleCoinsAnimationComplete();
        return;
    }
    coinsSpawnPoint->SetPosition(from->position());
    // Subscribed before SpawnCoins, so that even a flight that finishes at once is heard.
    coinsCompleteConnection = coins->OnCoinAnimationComplete.Subscribe(
        Watch(), [this] { HandleCoinsAnimationComplete(); });
    coins->SpawnCoins(count);
}

void GameUIManager::HandleCoinsAnimationComplete() {
    // Disconnected first, so one flight credits the reward and starts the exit only once.
    coinsCompleteConnection.Disconnect();
    engine::Log::Info("End");
    UpdateRewardAndExit(rewardValue);
}

void GameUIManager::UpdateRewardAndExit(int value) {
    // The coins are credited before the ad and the exit, so the reward does not depend on how
    // either of them goes.
    GameManager::Instance()->UpdateCoins(value);
    multipliedOffer.Detach();
    if (AdManager* ads = AdManager::Existing()) {
        ads->ShowInterstitial("LvlComplete", [](bool) { engine::Time::SetTimeScale(1.0f); });
    }
    // The exit is scheduled from here and not from the ad's callback, which only restores the time
    // scale. A missing ad manager therefore changes nothing about leaving the level.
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
    // Counts the slots now in the line against its maximum: with a maximum of 8, a line of 5 has
    // room and a line of 8 has none. A missing line counts as having room.
    const bool room =
        line == nullptr || static_cast<int>(line->GetBufferNodes().size()) < line->GetMaxSize();
    Show(rewardedContinueLevelButton, AdManager::Exists() && room);
    if (AudioManager::Exists()) {
        AudioManager::Instance()->PlaySound(SoundEffect::LevelLosePanel);
    }
    SetInteractable(normalContinueLevelButton, true);
    SetInteractable(rewardedContinueLevelButton, true);
    // An earned continue lets the level be lost again, so this panel can open more than once in a
    // scene. Connections from the earlier time are dropped before new ones are made.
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
    // Both ways out are closed before the ad and the exit: the rewarded button is locked, and this
    // one loses its listener as well as its response to presses.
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
    // Leaving is locked while the ad runs, so the player cannot start the exit and earn slots at
    // the same time. An unearned answer unlocks it again.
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
    // The slots are added before levelEnded is cleared, so the level has its new room by the time
    // it can be won or lost again.
    GameManager::Instance()->AddLevelLostSlots();
    Show(gameplay.BottomButtons(), true);
    losePanelShown = false;
    Show(losePanel, false);
    levelEnded = false;
    // Together with showing the bottom buttons, this undoes what EndLevel did. Anything added to
    // EndLevel needs its counterpart here.
    SetInteractable(gameplay.RestartButton(), true);
}

void GameUIManager::SetInteractable(engine::UIElement* button, bool value) {
    // Accepts null and elements without a button component, so callers need not know whether the
    // screens were built.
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
    // The texts exist only when the screens were built, while the button component is made in any
    // case. Its state is therefore set even when there is nothing to draw.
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
    // The alpha is stored apart from the image because the tween reads its current value from
    // here, which lets a fade run and finish without a screen.
    fadeAlpha = alpha;
    if (darkRealm) {
        darkRealm->SetAlpha(alpha);
    }
}

void GameUIManager::StartFade(float from, float to, BlackFadeStatus status, bool hasWon) {
    // An unfinished fade is stopped first; otherwise two tweens would write fadeAlpha in turn.
    fadeTween.Kill();
    SetFade(from);
    fadeShown = true;
    Show(darkRealm, true);
    fadeTween = engine::Tween::To<float>(
                    Watch(), [this] { return fadeAlpha; },
                    [this](const float& alpha) { SetFade(alpha); }, to, FadeSeconds)
                    .SetEase(engine::Ease::Linear)
                    .OnComplete([this, status, hasWon] {
                        // Only a fade that ends clear hides the cover. After a fade to black it
                        // stays up, so the scene remains hidden until the reload. The flags are
                        // settled before the event is raised, and listeners see the final state.
                        if (status == BlackFadeStatus::Invisible) {
                            fadeShown = false;
                            Show(darkRealm, false);
                        }
                        OnFadeStateUpdate.Raise(status, hasWon);
                    });
}

void GameUIManager::BlackFadeIn(bool hasWon) {
    // "In" refers to the picture: the black cover goes from opaque to clear, and BlackFadeOut does
    // the reverse.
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
    // The result travels with the fade: hasWon goes to BlackFadeOut, comes back in the fade event
    // and ends up in ReloadScene. The delay counts real time, so a stopped game clock cannot hold
    // up the exit.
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
    // The number is stored even when there is no text to show it, and the same goes for the gems
    // below.
    coinsValue = value;
    if (gameplay.CoinsText()) {
        gameplay.CoinsText()->SetText(NumberFormatter::FormatNumber(static_cast<float>(value)));
    }
}

void GameUIManager::OnGemsChangeListener(int value) {
    gemsValue = value;
    if (gameplay.GemsText()) {
        gameplay.GemsText()->SetText(NumberFormatter::FormatNumber(static_cast<float>(value)));
    }
}

// Only the start-up sync reaches the switches; later changes come from the switches themselves.
void GameUIManager::OnSoundStateUpdate(bool value) {
    soundState = value;
    settingsPanel.SetSoundFlag(value);
    // Disconnecting inside its own handler means one update per subscription; OnEnable subscribes
    // again if the object is switched off and on. The haptics and marker handlers work the same
    // way.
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
    // Only the count changes here; the price and the button's state are set through
    // SetPowerButton.
    if (engine::Text* count = badges[Slot(powerup)].countText) {
        count->SetText(std::to_string(value));
    }
}

void GameUIManager::OnLevelSelectedChangeListener(int value) {
    if (levelButtonTMP) {
        // The line break splits the button's label in two, so level 12 reads "Play" above "Level
        // 12".
        levelButtonTMP->SetText("Play\nLevel " + std::to_string(value));
    }
    if (gameplay.LevelNumberText()) {
        gameplay.LevelNumberText()->SetText(std::to_string(value));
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

engine::UIElement* GameUIManager::GetRestartButton() const {
    return gameplay.RestartButton();
}

PowerupButton* GameUIManager::GetPowerupButton(Powerup powerup) const {
    return IsPowerup(powerup) ? badges[Slot(powerup)].button.get() : nullptr;
}

PowerupButtonState GameUIManager::GetPowerButtonState(Powerup powerup) const {
    const PowerupButton* button = GetPowerupButton(powerup);
    // Locked is the answer for an unknown power-up too, so a caller does not take it for one that
    // can be used.
    return button ? button->GetState() : PowerupButtonState::Locked;
}

std::string GameUIManager::GetPowerupCountText(Powerup powerup) const {
    // The range test comes before the array access, and a text that was never built reads as an
    // empty string, as in the other text getters.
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
    return gameplay.LevelNumberText() ? gameplay.LevelNumberText()->text() : std::string();
}

std::string GameUIManager::GetCoinsText() const {
    return gameplay.CoinsText() ? gameplay.CoinsText()->text() : std::string();
}

std::string GameUIManager::GetGemsText() const {
    return gameplay.GemsText() ? gameplay.GemsText()->text() : std::string();
}

std::string GameUIManager::GetNormalRewardText() const {
    return normalRewardAmountTMP ? normalRewardAmountTMP->text() : std::string();
}
