/*
 * Connects the runtime's ad requests to the views that draw them on one canvas. Awake creates the
 * full-screen view and, if there is a UI system, the canvas with its banners and consent form;
 * OnEnable then registers this object as the presenter. A full-screen ad is held as a session from
 * ShowFullScreen until the view reports it closed, a newer ad replaces it, or LateUpdate finds it
 * ended. The sound is muted and restored along with the session.
 */
#include "game/ads/screens/AdScreenPresenter.h"

#include "engine/core/GameObject.h"
#include "engine/sdk/AdScreen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"
#include "game/ads/screens/FullScreenAdView.h"
#include "game/audio/AudioManager.h"
#include "game/flow/GameManager.h"

namespace {
std::size_t Index(engine::BannerSlot slot) {
    return static_cast<std::size_t>(slot);
}
}  // namespace

AdScreenPresenter::AdScreenPresenter() = default;

AdScreenPresenter::~AdScreenPresenter() = default;

void AdScreenPresenter::Awake() {
    // The view must exist before Build, which hands it the canvas root. Without a UI system the
    // view is still created but never set up here.
    engine::GameObject& viewObject = engine::GameObject::Create("FullScreenAd", &transform());
    fullScreenView = &viewObject.AddComponent<FullScreenAdView>();
    if (engine::UISystem::Exists()) {
        Build();
    }
}

void AdScreenPresenter::Build() {
    canvas = std::make_unique<engine::Canvas>(engine::UISystem::Current(), "Ads", SortOrder);
    canvas->SetScreenMatchMode(engine::ScreenMatchMode::Expand);
    engine::UIElement& root = canvas->root();
    usableArea = &root.CreateChild("UsableArea");
    canvas->FitToSafeArea(*usableArea);
    banners[Index(engine::BannerSlot::Top)].Build(*usableArea, "TopBanner");
    banners[Index(engine::BannerSlot::Bottom)].Build(*usableArea, "BottomBanner");
    banners[Index(engine::BannerSlot::Custom)].Build(*usableArea, "CustomBanner");
    // Full-screen ads and the form cover the whole screen, the safe area's margins too.
    fullScreenView->SetUp(root);
    consentForm.Build(root);
}

void AdScreenPresenter::OnEnable() {
    engine::AdScreen::Current().SetPresenter(*this, Watch());
}

void AdScreenPresenter::OnDestroy() {
    // Sound is restored in case the object goes while an ad is up; otherwise this call changes
    // nothing.
    MuteAudio(false);
    canvas.reset();
}

void AdScreenPresenter::ShowFullScreen(std::shared_ptr<engine::FullScreenAdSession> shown) {
    FullScreenAdView* view = fullScreenView.get();
    const engine::AdFormat format = shown->Content().format;
    const bool fullScreen = format == engine::AdFormat::AppOpen ||
                            format == engine::AdFormat::Interstitial ||
                            format == engine::AdFormat::Rewarded;
    // Other formats are refused through the session itself, before the ad already on screen is
    // touched.
    if (view == nullptr || !fullScreen) {
        shown->FailToShow("Not a full-screen ad");
        return;
    }
    if (session) {
        // The ad still up gives way to the new one.
        std::shared_ptr<engine::FullScreenAdSession> previous = std::move(session);
        view->Dismiss();
        previous->Close();
    }
    session = shown;
    const engine::FullScreenAdContent& content = shown->Content();
    FullScreenAdView::Outcome outcome;
    // The view keeps these callbacks, so they hold the session weakly and don't prolong its life.
    const std::weak_ptr<engine::FullScreenAdSession> watched = shown;
    outcome.earned = [watched] {
        if (auto live = watched.lock()) {
            live->WatchedToEnd();
        }
    };
    outcome.closed = [this, watched] {
        // The lock is taken first because OnFullScreenEnded drops the presenter's own reference,
        // which may be the last. Close comes after the reset, so a new ad requested from it isn't
        // cleared by this ending.
        std::shared_ptr<engine::FullScreenAdSession> live = watched.lock();
        OnFullScreenEnded();
        if (live) {
            live->Close();
        }
    };
    MuteAudio(true);
    view->Present(format, content.closeAfterSeconds, content.watchSeconds, std::move(outcome));
    shown->Opened();
}

void AdScreenPresenter::OnFullScreenEnded() {
    session.reset();
    MuteAudio(false);
}

void AdScreenPresenter::LateUpdate() {
    if (canvas && usableArea) {
        canvas->FitToSafeArea(*usableArea);
    }
    // The form was answered elsewhere, so it is taken down without running its own callback.
    if (consentForm.IsShown() && !engine::AdScreen::Current().ConsentFormShown()) {
        consentForm.Dismiss();
    }
    FullScreenAdView* view = fullScreenView.get();
    if (!session || view == nullptr) {
        return;
    }
    // The session has already ended, so the view is removed and Close isn't called again.
    if (session->IsEnded()) {
        view->Dismiss();
        OnFullScreenEnded();
    } else if (session->Earned() && !view->HasEarned()) {
        view->MarkEarned();
    }
}

void AdScreenPresenter::ShowBanner(engine::BannerSlot slot, const engine::BannerContent& banner) {
    banners[Index(slot)].Show(banner);
}

void AdScreenPresenter::HideBanner(engine::BannerSlot slot) {
    banners[Index(slot)].Hide();
}

void AdScreenPresenter::ShowConsentForm(std::function<void(bool accepted)> onAnswer) {
    consentForm.Show(std::move(onAnswer));
}

const BannerAdView& AdScreenPresenter::GetBanner(engine::BannerSlot slot) const {
    return banners[Index(slot)];
}

// Silent while an ad plays; afterwards as the player's sound switch says.
void AdScreenPresenter::MuteAudio(bool mute) {
    // Repeated calls do nothing, so when one ad replaces another the sound stays muted throughout.
    if (audioMuted == mute) {
        return;
    }
    audioMuted = mute;
    AudioManager* audio = AudioManager::Existing();
    if (audio == nullptr) {
        return;
    }
    GameManager* game = GameManager::Existing();
    // SetVolume takes an on/off flag here: muting passes false, and unmuting passes the player's
    // setting, or true if there is no game manager.
    audio->SetVolume(!mute && (game == nullptr || game->GetSoundState()));
}
