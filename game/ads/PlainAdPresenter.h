#pragma once

#include <array>
#include <functional>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/sdk/AdPresenter.h"
#include "engine/ui/Canvas.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// The game's plain drawing of the stand-in providers' ads, installed on the ad screen until a
// richer one replaces it: a full-screen panel naming the ad with its countdown and close button
// (a rewarded ad earns once its time has run), banners as labelled strips and box, and a consent
// form with Accept and Decline. The game's audio is silent while a full-screen ad is up. Time
// runs on real time, as the game's clock stands still behind an interstitial.
class PlainAdPresenter : public engine::Behaviour, public engine::AdPresenter {
public:
    static constexpr int SortOrder = 32000;

    void ShowFullScreen(std::shared_ptr<engine::FullScreenAdSession> session) override;
    void ShowBanner(engine::BannerSlot slot, const engine::BannerContent& banner) override;
    void HideBanner(engine::BannerSlot slot) override;
    void ShowConsentForm(std::function<void(bool accepted)> onAnswer) override;

    // Bound to the buttons.
    void OnClosePressed();
    void OnConsent(bool accepted);

    bool FullScreenShown() const { return static_cast<bool>(session); }
    bool ConsentShown() const { return static_cast<bool>(consentAnswer); }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Build();
    void EndFullScreen();
    void SetAudioMuted(bool muted);

    std::unique_ptr<engine::Canvas> canvas;
    engine::Image* fullScreen = nullptr;
    engine::Text* title = nullptr;
    engine::Text* countdown = nullptr;
    engine::Image* closeButton = nullptr;
    std::array<engine::Image*, 3> banners{};
    std::array<engine::Text*, 3> bannerLabels{};
    engine::Image* consentForm = nullptr;
    std::shared_ptr<engine::FullScreenAdSession> session;
    double shownSeconds = 0.0;
    std::function<void(bool)> consentAnswer;
};
