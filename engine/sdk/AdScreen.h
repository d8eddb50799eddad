#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/LifeToken.h"
#include "engine/sdk/AdPresenter.h"
#include "engine/sdk/BannerContent.h"
#include "engine/sdk/BannerSlot.h"
#include "engine/sdk/FullScreenAdSession.h"

namespace engine {

// The runtime's one place for ads on screen: the stand-in providers put their ads here, the
// installed presenter draws them, and tests and QA read (and act on) what is up. Without a live
// presenter a full-screen ad fails to show and the consent form is not shown.
class AdScreen {
public:
    // The runtime's ad screen, made on first use.
    static AdScreen& Current();

    // The presenter serves while its owner lives; a later one replaces it.
    void SetPresenter(AdPresenter& presenter, LifeWatch owner);
    AdPresenter* Presenter() const;

    void ShowFullScreen(std::shared_ptr<FullScreenAdSession> session);
    void ShowBanner(BannerSlot slot, const BannerContent& banner);
    void HideBanner(BannerSlot slot);
    void ShowConsentForm(std::function<void(bool accepted)> onAnswer);

    // The full-screen ad shown last while it has not ended, or null.
    std::shared_ptr<FullScreenAdSession> FullScreen() const;
    const std::optional<BannerContent>& Banner(BannerSlot slot) const;
    bool ConsentFormShown() const { return consentAnswer != nullptr; }
    // Answers the consent form on screen, as its buttons do; false when none is.
    bool AnswerConsent(bool accepted);

private:
    AdPresenter* presenter = nullptr;
    LifeWatch presenterOwner;
    std::shared_ptr<FullScreenAdSession> fullScreen;
    std::array<std::optional<BannerContent>, 3> banners;
    std::function<void(bool)> consentAnswer;
};

}  // namespace engine
