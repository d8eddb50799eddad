/*
 * Passes ads, banners and the consent form to the registered presenter and remembers what was
 * asked for. Each request looks the presenter up again through Presenter(), which hides one whose
 * owner has died.
 */
#include "engine/sdk/AdScreen.h"

#include <utility>

#include "engine/core/Runtime.h"

namespace engine {

namespace {
std::size_t Index(BannerSlot slot) {
    return static_cast<std::size_t>(slot);
}
}  // namespace

AdScreen& AdScreen::Current() {
    return Runtime::Current().services().Get<AdScreen>();
}

void AdScreen::SetPresenter(AdPresenter& newPresenter, LifeWatch owner) {
    presenter = &newPresenter;
    presenterOwner = std::move(owner);
}

AdPresenter* AdScreen::Presenter() const {
    // A watch that watches nothing skips the life check, so such a presenter must outlive its use
    // here.
    if (presenter == nullptr || (presenterOwner.Watching() && !presenterOwner.Alive())) {
        return nullptr;
    }
    return presenter;
}

void AdScreen::ShowFullScreen(std::shared_ptr<FullScreenAdSession> session) {
    if (!session) {
        return;
    }
    AdPresenter* shown = Presenter();
    if (shown == nullptr) {
        session->FailToShow("Nothing can show ads");
        return;
    }
    // Stored before the call, so FullScreen() already finds the session while the presenter is
    // running.
    fullScreen = session;
    shown->ShowFullScreen(std::move(session));
}

void AdScreen::ShowBanner(BannerSlot slot, const BannerContent& banner) {
    // Remembered even with no presenter, so Banner() tells what was requested, not what was drawn.
    banners[Index(slot)] = banner;
    if (AdPresenter* shown = Presenter()) {
        shown->ShowBanner(slot, banner);
    }
}

void AdScreen::HideBanner(BannerSlot slot) {
    banners[Index(slot)].reset();
    if (AdPresenter* shown = Presenter()) {
        shown->HideBanner(slot);
    }
}

void AdScreen::ShowConsentForm(std::function<void(bool accepted)> onAnswer) {
    AdPresenter* shown = Presenter();
    if (shown == nullptr || !onAnswer) {
        return;
    }
    consentAnswer = std::move(onAnswer);
    shown->ShowConsentForm([this](bool accepted) { AnswerConsent(accepted); });
}

std::shared_ptr<FullScreenAdSession> AdScreen::FullScreen() const {
    return fullScreen && !fullScreen->IsEnded() ? fullScreen : nullptr;
}

const std::optional<BannerContent>& AdScreen::Banner(BannerSlot slot) const {
    return banners[Index(slot)];
}

bool AdScreen::AnswerConsent(bool accepted) {
    if (!consentAnswer) {
        return false;
    }
    auto answer = std::move(consentAnswer);
    // Cleared before the call, so a second answer returns false and the callback may itself open a
    // new form.
    consentAnswer = nullptr;
    answer(accepted);
    return true;
}

}  // namespace engine
