#pragma once

#include <array>
#include <functional>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/sdk/AdPresenter.h"
#include "game/ads/screens/BannerAdView.h"
#include "game/ads/screens/ConsentFormView.h"

namespace engine {
class Canvas;
class UIElement;
}  // namespace engine
class FullScreenAdView;

// Draws the stand-in providers' ads in the game window over every screen: full-screen ads,
// the three banner places and the consent form. It serves as the runtime's ad presenter while it
// lives; put it on a persistent object. The game's sound is silenced while a full-screen ad is
// up and comes back as the player's switch has it.
class AdScreenPresenter : public engine::Behaviour, public engine::AdPresenter {
public:
    // Over the game's screens, under the device's toasts.
    static constexpr int SortOrder = 20000;

    AdScreenPresenter();
    ~AdScreenPresenter() override;

    void ShowFullScreen(std::shared_ptr<engine::FullScreenAdSession> session) override;
    void ShowBanner(engine::BannerSlot slot, const engine::BannerContent& banner) override;
    void HideBanner(engine::BannerSlot slot) override;
    void ShowConsentForm(std::function<void(bool accepted)> onAnswer) override;

    FullScreenAdView* GetFullScreenView() const { return fullScreenView.get(); }
    const BannerAdView& GetBanner(engine::BannerSlot slot) const;
    const ConsentFormView& GetConsentForm() const { return consentForm; }
    bool IsAudioMuted() const { return audioMuted; }

protected:
    void Awake() override;
    void OnEnable() override;
    // Follows a session ended or earned another way (a QA command, a time limit), a consent form
    // answered another way, and the window's safe area.
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Build();
    void OnFullScreenEnded();
    void MuteAudio(bool mute);

    std::unique_ptr<engine::Canvas> canvas;
    engine::UIElement* usableArea = nullptr;
    engine::Ref<FullScreenAdView> fullScreenView;
    std::shared_ptr<engine::FullScreenAdSession> session;
    std::array<BannerAdView, 3> banners;
    ConsentFormView consentForm{Watch()};
    bool audioMuted = false;
};
