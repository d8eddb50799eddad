/*
 * Draws ads and the consent form on one canvas whose parts are built hidden in Awake and switched
 * on as requests come in. One full-screen session is held at a time: ShowFullScreen opens it,
 * LateUpdate counts its time, reports the reward and unlocks the close button, and a later
 * LateUpdate takes the panel down once the session has ended. Banners are independent of that and
 * keep one strip per slot. The consent answer is held as a callback and given at most once per
 * form. Drawing steps check for a missing interface, in which case sessions still run without a
 * picture.
 */
#include "game/ads/PlainAdPresenter.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/sdk/AdScreen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/audio/AudioManager.h"
#include "game/persistence/PlayerPrefsManager.h"

namespace {

// Density-independent points to reference pixels: the 1080-wide reference is a 360-point phone.
constexpr float PixelsPerPoint = 3.0f;

const char* FormatName(engine::AdFormat format) {
    switch (format) {
        case engine::AdFormat::AppOpen:
            return "App open ad";
        case engine::AdFormat::Interstitial:
            return "Interstitial ad";
        case engine::AdFormat::Rewarded:
            return "Rewarded ad";
        default:
            return "Ad";
    }
}

engine::Text& Label(engine::UIElement& parent, const char* name, engine::Vector2 position,
                    engine::Vector2 size, float fontSize) {
    auto& text = parent.CreateChild<engine::Text>(name);
    text.SetAnchoredPosition(position);
    text.SetSizeDelta(size);
    text.SetFontSize(fontSize);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    text.SetColor(engine::Color::White());
    text.SetRaycastTarget(false);
    return text;
}

engine::Image& ButtonImage(engine::UIElement& parent, const char* name, const char* text,
                           engine::Vector2 position, engine::Vector2 size, engine::Color color) {
    auto& image = parent.CreateChild<engine::Image>(name);
    image.SetAnchoredPosition(position);
    image.SetSizeDelta(size);
    image.SetColor(color);
    image.SetCornerRadius(size.y * 0.3f);
    Label(image, "Label", {0.0f, 0.0f}, size, 56.0f).SetText(text);
    return image;
}

}  // namespace

void PlainAdPresenter::Awake() {
    // Registered even when there is no interface, so sessions, banners and forms still arrive here
    // and are handled without drawing.
    engine::AdScreen::Current().SetPresenter(*this, Watch());
    if (engine::UISystem::Exists()) {
        Build();
    } else {
        engine::Log::Warning("PlainAdPresenter: no interface to draw ads in");
    }
}

void PlainAdPresenter::Build() {
    canvas = std::make_unique<engine::Canvas>(engine::UISystem::Current(), "Ads", SortOrder);
    canvas->SetScreenMatchMode(engine::ScreenMatchMode::Expand);
    engine::UIElement& root = canvas->root();

    // The slot's numeric value picks the strip in ShowBanner and HideBanner, so this order has to
    // match engine::BannerSlot.
    const std::array<const char*, 3> names{"TopBanner", "BottomBanner", "CustomBanner"};
    for (std::size_t i = 0; i < banners.size(); ++i) {
        auto& strip = root.CreateChild<engine::Image>(names[i]);
        strip.SetColor(engine::Color(0.16f, 0.42f, 0.86f));
        strip.SetRaycastTarget(true);
        strip.SetActive(false);
        banners[i] = &strip;
        bannerLabels[i] = &Label(strip, "Label", {0.0f, 0.0f}, {900.0f, 120.0f}, 40.0f);
    }

    auto& panel = root.CreateChild<engine::Image>("FullScreenAd");
    panel.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    panel.SetSizeDelta({0.0f, 0.0f});
    panel.SetColor(engine::Color(0.09f, 0.1f, 0.16f, 1.0f));
    panel.SetActive(false);
    fullScreen = &panel;
    title = &Label(panel, "Title", {0.0f, 200.0f}, {1000.0f, 300.0f}, 72.0f);
    title->SetWordWrap(true);
    countdown = &Label(panel, "Countdown", {0.0f, -120.0f}, {1000.0f, 120.0f}, 52.0f);
    auto& close = ButtonImage(panel, "Close", "Close", {0.0f, -420.0f}, {420.0f, 150.0f},
                              engine::Color(0.85f, 0.3f, 0.28f));
    close.AddButton().OnClick.Subscribe(Watch(), [this] { OnClosePressed(); });
    closeButton = &close;

    auto& dim = root.CreateChild<engine::Image>("ConsentForm");
    dim.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    dim.SetSizeDelta({0.0f, 0.0f});
    dim.SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
    dim.SetActive(false);
    consentForm = &dim;
    auto& box = dim.CreateChild<engine::Image>("Box");
    box.SetSizeDelta({940.0f, 900.0f});
    box.SetColor(engine::Color(0.98f, 0.97f, 0.94f));
    box.SetCornerRadius(50.0f);
    auto& heading = Label(box, "Title", {0.0f, 300.0f}, {840.0f, 120.0f}, 60.0f);
    heading.SetColor(engine::Color(0.2f, 0.2f, 0.22f));
    heading.SetText("Your privacy");
    auto& body = Label(box, "Body", {0.0f, 60.0f}, {820.0f, 320.0f}, 40.0f);
    body.SetColor(engine::Color(0.25f, 0.25f, 0.28f));
    body.SetWordWrap(true);
    body.SetText(
        "Coaster Queue and its ad partners use data from this device to show you ads. Do you "
        "agree?");
    ButtonImage(box, "Decline", "Decline", {-210.0f, -280.0f}, {360.0f, 150.0f},
                engine::Color(0.55f, 0.55f, 0.6f))
        .AddButton()
        .OnClick.Subscribe(Watch(), [this] { OnConsent(false); });
    ButtonImage(box, "Accept", "Accept", {210.0f, -280.0f}, {360.0f, 150.0f},
                engine::Color(0.3f, 0.7f, 0.35f))
        .AddButton()
        .OnClick.Subscribe(Watch(), [this] { OnConsent(true); });
}

void PlainAdPresenter::ShowFullScreen(std::shared_ptr<engine::FullScreenAdSession> shown) {
    if (!shown) {
        return;
    }
    // An ad that is still running keeps the screen, and the newcomer is told it failed. A session
    // that has ended but was not yet cleared by LateUpdate is simply replaced, with the panel left
    // up.
    if (session && !session->IsEnded()) {
        shown->FailToShow("Another ad is on screen.");
        return;
    }
    session = std::move(shown);
    shownSeconds = 0.0;
    const engine::FullScreenAdContent& content = session->Content();
    if (title) {
        title->SetText(std::string(FormatName(content.format)) + "\nfrom " + content.network);
    }
    // Build sets the panel and the close button together, so one check covers both. The button is
    // hidden again because an earlier ad may have left it on.
    if (fullScreen) {
        fullScreen->SetActive(true);
        closeButton->SetActive(false);
    }
    SetAudioMuted(true);
    session->Opened();
}

void PlainAdPresenter::OnClosePressed() {
    // The time is checked here as well as on the button, as this method is public. Closing leaves
    // the panel alone; LateUpdate removes it when it finds the session ended.
    if (session && shownSeconds >= session->Content().closeAfterSeconds) {
        session->Close();
    }
}

void PlainAdPresenter::LateUpdate() {
    // A form answered elsewhere (a QA command) comes down too.
    if (consentAnswer && !engine::AdScreen::Current().ConsentFormShown()) {
        // The false is not delivered: OnConsent passes an answer on only while the ad screen still
        // shows the form, so this just hides it and drops the callback.
        OnConsent(false);
    }
    if (!session) {
        return;
    }
    if (session->IsEnded()) {
        EndFullScreen();
        return;
    }
    shownSeconds += engine::Time::unscaledDeltaTime();
    const engine::FullScreenAdContent& content = session->Content();
    const bool rewarded = content.format == engine::AdFormat::Rewarded;
    if (rewarded && shownSeconds >= content.watchSeconds) {
        session->WatchedToEnd();
    }
    // No countdown means Build never ran, so there is no close button either.
    if (!countdown) {
        return;
    }
    const bool closable = shownSeconds >= content.closeAfterSeconds;
    closeButton->SetActive(closable);
    // The reward text wins over the close text: with closeAfterSeconds 5 and watchSeconds 15, at 6
    // s the close button is already up and the text reads "Reward in 9 s". Rounding up counts a
    // started second as whole, so at 14.2 s it shows 1 rather than 0.
    if (rewarded && !session->Earned()) {
        const int left = static_cast<int>(std::ceil(content.watchSeconds - shownSeconds));
        countdown->SetText("Reward in " + std::to_string(left) + " s");
    } else if (rewarded) {
        countdown->SetText("Reward earned");
    } else if (!closable) {
        const int left = static_cast<int>(std::ceil(content.closeAfterSeconds - shownSeconds));
        countdown->SetText("Close in " + std::to_string(left) + " s");
    } else {
        countdown->SetText("");
    }
}

void PlainAdPresenter::EndFullScreen() {
    session.reset();
    if (fullScreen) {
        fullScreen->SetActive(false);
    }
    SetAudioMuted(false);
}

// Unmuting returns to the player's saved sound setting, so a game that was silent by choice before
// the ad stays silent after it.
void PlainAdPresenter::SetAudioMuted(bool muted) {
    if (AudioManager::Exists()) {
        AudioManager::Existing()->SetVolume(muted ? false : PlayerPrefsManager::GetSoundState());
    }
}

void PlainAdPresenter::ShowBanner(engine::BannerSlot slot, const engine::BannerContent& banner) {
    const auto index = static_cast<std::size_t>(slot);
    engine::Image* strip = banners[index];
    if (!strip) {
        return;
    }
    const bool box = banner.size == engine::BannerSize::MediumRectangle;
    // A box of 300 by 250 points becomes 900 by 750 reference pixels, a strip of 320 by 50 becomes
    // 960 by 150.
    const engine::Vector2 size = box ? engine::Vector2(300.0f, 250.0f) * PixelsPerPoint
                                     : engine::Vector2(320.0f, 50.0f) * PixelsPerPoint;
    if (slot == engine::BannerSlot::Custom) {
        // The custom position counts from the top left corner with y downwards, while the
        // interface's y goes up, hence the minus: (10, 20) lands at (30, -60).
        strip->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        strip->SetPivot({0.0f, 1.0f});
        strip->SetAnchoredPosition({static_cast<float>(banner.position.x) * PixelsPerPoint,
                                    -static_cast<float>(banner.position.y) * PixelsPerPoint});
    } else {
        // Anchor and pivot share the same edge, so the strip sits flush against the top or bottom,
        // whatever its height.
        const float edge = slot == engine::BannerSlot::Top ? 1.0f : 0.0f;
        strip->SetAnchors({0.5f, edge}, {0.5f, edge});
        strip->SetPivot({0.5f, edge});
        strip->SetAnchoredPosition({0.0f, 0.0f});
    }
    strip->SetSizeDelta(size);
    bannerLabels[index]->SetSizeDelta(size);
    bannerLabels[index]->SetText("Ad · " + banner.network + " · " + banner.unitId);
    strip->SetActive(true);
}

void PlainAdPresenter::HideBanner(engine::BannerSlot slot) {
    if (engine::Image* strip = banners[static_cast<std::size_t>(slot)]) {
        strip->SetActive(false);
    }
}

void PlainAdPresenter::ShowConsentForm(std::function<void(bool accepted)> onAnswer) {
    consentAnswer = std::move(onAnswer);
    if (consentForm) {
        consentForm->SetActive(true);
    }
}

void PlainAdPresenter::OnConsent(bool accepted) {
    if (consentForm) {
        consentForm->SetActive(false);
    }
    // Moved out and cleared before the call, so a callback that opens another form does not have
    // its new answer wiped, and a second press finds nothing to answer.
    auto answer = std::move(consentAnswer);
    consentAnswer = nullptr;
    if (answer && engine::AdScreen::Current().ConsentFormShown()) {
        answer(accepted);
    }
}

void PlainAdPresenter::OnDestroy() {
    // A session cut off mid-ad is told it failed, so whoever waits on it is not left without an
    // outcome.
    if (session && !session->IsEnded()) {
        session->FailToShow("The ad screen is gone.");
    }
    session.reset();
}
