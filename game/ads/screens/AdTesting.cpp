/*
 * Builds a panel of buttons that call the ad manager directly, with text lines that repeat its
 * status events. Awake draws the tab and the hidden panel if there is a UI system; a tap on the
 * tab toggles the panel through SetOpen. Status text travels from the manager's events, subscribed
 * in OnEnable, through the update methods to SetLine. The event subscriptions last while the
 * component is enabled, whether the panel is open or closed.
 */
#include "game/ads/screens/AdTesting.h"

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/ads/AdManager.h"
#include "game/ui/IconPainter.h"
#include "game/ui/MenuPainter.h"

namespace {
// Two columns of 470 centred at -245 and 245 leave 20 units between them and 20 at each side of
// the 1000-wide panel.
constexpr float PanelWidth = 1000.0f;
constexpr float ButtonWidth = 470.0f;
constexpr float ButtonHeight = 96.0f;
// The distance between button rows: a height of 96 plus a gap of 16.
constexpr float Row = 112.0f;
const engine::Color Panel{0.1f, 0.12f, 0.2f, 0.94f};
}  // namespace

AdTesting::AdTesting() = default;

AdTesting::~AdTesting() = default;

void AdTesting::Awake() {
    if (engine::UISystem::Exists()) {
        Build();
    }
}

void AdTesting::Build() {
    canvas = std::make_unique<engine::Canvas>(engine::UISystem::Current(), "AdTesting", SortOrder);
    canvas->SetScreenMatchMode(engine::ScreenMatchMode::Expand);
    engine::UIElement& root = canvas->root();

    engine::Image& tab = MenuPainter::Button(root, "AdTestingTab", {70.0f, 0.0f}, {120.0f, 120.0f},
                                             MenuPainter::Night);
    tab.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    IconPainter::Label(tab, "Label", "Ads", {0.0f, 0.0f}, {120.0f, 120.0f}, 40.0f,
                       engine::Color::White());
    // The tap reads the current state each time, so the tab both opens and closes the panel.
    tab.button()->OnClick.Subscribe(Watch(), [this] { SetOpen(!IsOpen()); });

    engine::Image& box =
        IconPainter::Box(root, "AdTestingPanel", {0.0f, 0.0f}, {PanelWidth, 1640.0f}, 40.0f, Panel);
    // The panel itself catches taps, so one that lands between the buttons doesn't reach what lies
    // beneath it.
    box.SetRaycastTarget(true);
    panel = &box;
    IconPainter::Label(box, "Title", "Ad test panel", {0.0f, 760.0f}, {PanelWidth, 80.0f}, 52.0f,
                       engine::Color::White());

    using Action = void (AdTesting::*)();
    // Each entry pairs an element name with the method its button runs. The labels below are
    // matched by position, so an entry added, removed or moved here needs the same change there; a
    // missing label would be read past the end of the array.
    const std::vector<std::pair<const char*, Action>> buttons{
        {"Btn_ShowTop_Banner", &AdTesting::Btn_ShowTop_Banner},
        {"Btn_HideTop_Banner", &AdTesting::Btn_HideTop_Banner},
        {"Btn_ShowBottom_Banner", &AdTesting::Btn_ShowBottom_Banner},
        {"Btn_HideBottom_Banner", &AdTesting::Btn_HideBottom_Banner},
        {"Btn_ShowBigBan", &AdTesting::Btn_ShowBigBan},
        {"Btn_HideBigBan", &AdTesting::Btn_HideBigBan},
        {"Btn_ShowInter", &AdTesting::Btn_ShowInter},
        {"Btn_ShowInterForceFully", &AdTesting::Btn_ShowInterForceFully},
        {"Btn_ShowReward", &AdTesting::Btn_ShowReward},
        {"Btn_ShowAppOpen", &AdTesting::Btn_ShowAppOpen},
        {"Btn_ShowNativeAd", &AdTesting::Btn_ShowNativeAd}};
    const char* labels[] = {"Show top",     "Hide top",     "Show bottom",  "Hide bottom",
                            "Show 300x250", "Hide 300x250", "Interstitial", "Inter (force)",
                            "Rewarded",     "App open",     "Native"};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // Even entries go left and odd ones right, two to a row. Entry 5 lands at x 245 in row 2,
        // y 650 - 224 = 426; the last, entry 10, is at y 90, just above the status lines.
        const float x = i % 2 == 0 ? -245.0f : 245.0f;
        const float y = 650.0f - Row * static_cast<float>(i / 2);
        engine::Image& button = MenuPainter::Button(box, buttons[i].first, {x, y},
                                                    {ButtonWidth, ButtonHeight}, MenuPainter::Sky);
        IconPainter::Label(button, "Label", labels[i], {0.0f, 0.0f}, {ButtonWidth, ButtonHeight},
                           40.0f, engine::Color::White());
        // The method pointer is copied into the callback, because the buttons vector is gone by
        // the time of a tap.
        const Action action = buttons[i].second;
        button.button()->OnClick.Subscribe(Watch(), [this, action] { (this->*action)(); });
    }

    float y = -40.0f;
    topBanTxt = StatusLine(box, "TopBanTxt", y);
    btmBanTxt = StatusLine(box, "BtmBanTxt", y -= 62.0f);
    bigBanTxt = StatusLine(box, "BigBanTxt", y -= 62.0f);
    interTxt = StatusLine(box, "InterTxt", y -= 62.0f);
    rewadedTxt = StatusLine(box, "RewardTxt", y -= 62.0f);
    appopenTxt = StatusLine(box, "AppOpenTxt", y -= 62.0f);
    nativeTxt = StatusLine(box, "NativeTxt", y -= 62.0f);

    nativeImg = &IconPainter::Box(box, "NativeImg", {-300.0f, -640.0f}, {300.0f, 300.0f}, 0.0f,
                                  engine::Color::White());
    // The image and the headline start hidden; Btn_ShowNativeAd hands both to the ad manager.
    nativeImg->SetActive(false);
    nativeHeadlineTxt = &IconPainter::Label(box, "NativeHeadline", "", {170.0f, -640.0f},
                                            {560.0f, 300.0f}, 44.0f, engine::Color::White());
    nativeHeadlineTxt->SetWordWrap(true);
    nativeHeadlineTxt->SetActive(false);
    box.SetActive(false);
}

engine::Text* AdTesting::StatusLine(engine::UIElement& box, const std::string& name, float y) {
    // The element's name doubles as the visible prefix, which SetLine reads back on each update.
    // Renaming a line therefore changes its text on screen too.
    engine::Text& line =
        IconPainter::Label(box, name, name + ":", {0.0f, y}, {PanelWidth - 80.0f, 56.0f}, 36.0f,
                           engine::Color(0.85f, 0.9f, 1.0f));
    line.SetAlignment(engine::TextAnchor::MiddleLeft);
    return &line;
}

void AdTesting::OnEnable() {
    const engine::LifeWatch watch = Watch();
    // The status events are static, so subscribing works before an ad manager exists. A status
    // sent while this component is disabled is missed, and the line keeps its earlier text until
    // the next one.
    topConnection =
        AdManager::TopBanStatus.Subscribe(watch, [this](std::string t) { TopBanTxtUpdate(t); });
    bottomConnection =
        AdManager::BtmBanStatus.Subscribe(watch, [this](std::string t) { BtmBanTxtUpdate(t); });
    bigConnection =
        AdManager::BigBanStatus.Subscribe(watch, [this](std::string t) { BigBanTxtUpdate(t); });
    interConnection =
        AdManager::InterStatus.Subscribe(watch, [this](std::string t) { InterTxtUpdate(t); });
    rewardConnection =
        AdManager::RewardStatus.Subscribe(watch, [this](std::string t) { RewardTxtUpdate(t); });
    appOpenConnection =
        AdManager::appopenStatus.Subscribe(watch, [this](std::string t) { AppOpenTxtUpdate(t); });
    nativeConnection =
        AdManager::nativeStatus.Subscribe(watch, [this](std::string t) { NativeTxtUpdate(t); });
}

void AdTesting::OnDisable() {
    topConnection.Disconnect();
    bottomConnection.Disconnect();
    bigConnection.Disconnect();
    interConnection.Disconnect();
    rewardConnection.Disconnect();
    appOpenConnection.Disconnect();
    nativeConnection.Disconnect();
}

void AdTesting::OnDestroy() {
    canvas.reset();
}

void AdTesting::SetLine(engine::Text* line, const std::string& text) {
    // The line is null when there was no UI system to build in, yet the events are subscribed all
    // the same.
    if (line) {
        // The whole text is replaced, so a line holds just the latest status: a text of "Loaded"
        // on TopBanTxt reads "TopBanTxt: Loaded".
        line->SetText(line->name() + ": " + text);
    }
}

void AdTesting::TopBanTxtUpdate(const std::string& text) {
    SetLine(topBanTxt, text);
}
void AdTesting::BtmBanTxtUpdate(const std::string& text) {
    SetLine(btmBanTxt, text);
}
void AdTesting::BigBanTxtUpdate(const std::string& text) {
    SetLine(bigBanTxt, text);
}
void AdTesting::InterTxtUpdate(const std::string& text) {
    SetLine(interTxt, text);
}
void AdTesting::RewardTxtUpdate(const std::string& text) {
    SetLine(rewadedTxt, text);
}
void AdTesting::AppOpenTxtUpdate(const std::string& text) {
    SetLine(appopenTxt, text);
}
void AdTesting::NativeTxtUpdate(const std::string& text) {
    SetLine(nativeTxt, text);
}

void AdTesting::Btn_ShowTop_Banner() {
    if (AdManager* ads = AdManager::Existing()) {
        ads->ShowTopBannar();
    }
}
void AdTesting::Btn_HideTop_Banner() {
    if (AdManager* ads = AdManager::Existing()) {
        ads->HideTopBannar();
    }
}
void AdTesting::Btn_ShowBottom_Banner() {
    if (AdManager* ads = AdManager::Existing()) {
        ads->ShowBtmBannar();
    }
}
void AdTesting::Btn_HideBottom_Banner() {
    if (AdManager* ads = AdManager::Existing()) {
        ads->HideBtmBannar();
    }
}
void AdTesting::Btn_ShowBigBan() {
    if (AdManager* ads = AdManager::Existing()) {
        ads->ShowCustBannar("");
    }
}
void AdTesting::Btn_HideBigBan() {
    if (AdManager* ads = AdManager::Existing()) {
        ads->HideCustBannar();
    }
}
void AdTesting::Btn_ShowInter() {
    if (AdManager* ads = AdManager::Existing()) {
        // The callback ignores its result and sets the time scale back to normal either way, so a
        // game slowed or paused through the time scale runs on afterwards.
        ads->ShowInterstitial("", [](bool) { engine::Time::SetTimeScale(1.0f); });
    }
}
void AdTesting::Btn_ShowInterForceFully() {
    if (AdManager* ads = AdManager::Existing()) {
        // As with the ordinary interstitial, the time scale is reset whatever the result.
        ads->ShowInterForce("", [](bool) { engine::Time::SetTimeScale(1.0f); });
    }
}
void AdTesting::Btn_ShowReward() {
    if (AdManager* ads = AdManager::Existing()) {
        ads->ShowRewardAd("", [](bool earned) {
            // Here the result matters: an unearned reward is logged and the time scale stays as it
            // was.
            if (earned) {
                engine::Time::SetTimeScale(1.0f);
            } else {
                engine::Log::Info("Reward not showing");
            }
        });
    }
}
void AdTesting::Btn_ShowAppOpen() {
    if (AdManager* ads = AdManager::Existing()) {
        ads->ShowAppOpen();
    }
}
void AdTesting::Btn_ShowNativeAd() {
    if (AdManager* ads = AdManager::Existing()) {
        // Both pointers are null if the panel was never built; otherwise they are the hidden
        // elements made in Build.
        ads->ShowNativeAd(nativeImg, nativeHeadlineTxt);
    }
}

void AdTesting::SetOpen(bool open) {
    // Without a built panel this does nothing and IsOpen stays false.
    if (panel) {
        panel->SetActive(open);
    }
}

bool AdTesting::IsOpen() const {
    return panel && panel->activeSelf();
}

const engine::Text* AdTesting::GetStatusLine(const std::string& channel) const {
    // The names are those given to the lines in Build, not the names of the events or the fields:
    // "RewardTxt" finds rewadedTxt. The match is exact, and an unknown name gives null.
    if (channel == "TopBanTxt")
        return topBanTxt;
    if (channel == "BtmBanTxt")
        return btmBanTxt;
    if (channel == "BigBanTxt")
        return bigBanTxt;
    if (channel == "InterTxt")
        return interTxt;
    if (channel == "RewardTxt")
        return rewadedTxt;
    if (channel == "AppOpenTxt")
        return appopenTxt;
    if (channel == "NativeTxt")
        return nativeTxt;
    return nullptr;
}
