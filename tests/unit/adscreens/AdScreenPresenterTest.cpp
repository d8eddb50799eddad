#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/sdk/AdScreen.h"
#include "engine/sdk/FullScreenAdSession.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ads/screens/AdScreenPresenter.h"
#include "game/ads/screens/FullScreenAdView.h"
#include "tests/unit/uibehaviours/UiSceneFixture.h"

namespace {

using engine::AdFormat;

// The presenter on the persistent object beside the game object and the audio, and what each
// shown session reported, in order.
class AdScreenPresenterTest : public UiSceneFixture {
protected:
    void SetUp() override {
        BuildSystems();
        RunFrames(1);
        presenter = &gameManager->gameObject().AddComponent<AdScreenPresenter>();
        RunFrames(1);
    }

    std::shared_ptr<engine::FullScreenAdSession> Show(AdFormat format, float closeAfter,
                                                      float watch) {
        engine::FullScreenAdContent content;
        content.format = format;
        content.closeAfterSeconds = closeAfter;
        content.watchSeconds = watch;
        engine::FullScreenAdSession::Handlers handlers;
        handlers.opened = [this] { reports.push_back("opened"); };
        handlers.rewardEarned = [this] { reports.push_back("earned"); };
        handlers.closed = [this] { reports.push_back("closed"); };
        handlers.failedToShow = [this](const std::string&) { reports.push_back("failed"); };
        auto session = std::make_shared<engine::FullScreenAdSession>(content, handlers);
        engine::AdScreen::Current().ShowFullScreen(session);
        return session;
    }

    FullScreenAdView& View() { return *presenter->GetFullScreenView(); }

    bool CloseShown() {
        engine::UIElement* close = View().GetCloseButton();
        return close != nullptr && close->activeInHierarchy();
    }

    AdScreenPresenter* presenter = nullptr;
    std::vector<std::string> reports;
};

struct CloseCase {
    AdFormat format;
    float closeAfter;
};

class CloseButtonTest : public AdScreenPresenterTest,
                        public testing::WithParamInterface<CloseCase> {};

// The close button comes after its countdown on real time, though the game stands still
// behind the ad; a tap on it before then lands on the ad, and after it closes the ad.
TEST_P(CloseButtonTest, TheCloseButtonAppearsAfterItsCountdownAndClosesTheAd) {
    const CloseCase c = GetParam();
    engine::Time::SetTimeScale(0.0f);
    auto session = Show(c.format, c.closeAfter, 30.0f);
    EXPECT_EQ(reports, (std::vector<std::string>{"opened"}));
    ASSERT_TRUE(View().IsShowing());
    const int frames = static_cast<int>(c.closeAfter * 60.0f + 0.5f);
    RunFrames(frames - 1);
    EXPECT_FALSE(CloseShown()) << "one frame before the countdown ends";
    EXPECT_FALSE(View().Close());
    RunFrames(1);
    ASSERT_TRUE(CloseShown());
    Tap(*View().GetCloseButton());
    EXPECT_FALSE(View().IsShowing());
    EXPECT_TRUE(session->IsEnded());
    EXPECT_EQ(reports, (std::vector<std::string>{"opened", "closed"}));
}

INSTANTIATE_TEST_SUITE_P(Formats, CloseButtonTest,
                         testing::Values(CloseCase{AdFormat::Interstitial, 3.0f},
                                         CloseCase{AdFormat::AppOpen, 1.5f},
                                         CloseCase{AdFormat::Rewarded, 2.0f}));

struct RewardCase {
    float closeAtSeconds;
    bool earned;
};

class RewardTest : public AdScreenPresenterTest, public testing::WithParamInterface<RewardCase> {};

// A rewarded ad of 5 s earns only when the player stays to the end.
TEST_P(RewardTest, ARewardedAdEarnsOnlyWhenWatchedToTheEnd) {
    const RewardCase c = GetParam();
    auto session = Show(AdFormat::Rewarded, 0.0f, 5.0f);
    RunFrames(static_cast<int>(c.closeAtSeconds * 60.0f + 0.5f));
    ASSERT_TRUE(CloseShown());
    Tap(*View().GetCloseButton());
    const std::vector<std::string> expected =
        c.earned ? std::vector<std::string>{"opened", "earned", "closed"}
                 : std::vector<std::string>{"opened", "closed"};
    EXPECT_EQ(reports, expected);
    EXPECT_EQ(session->Earned(), c.earned);
}

INSTANTIATE_TEST_SUITE_P(CloseTimes, RewardTest,
                         testing::Values(RewardCase{0.5f, false}, RewardCase{4.95f, false},
                                         RewardCase{5.0f, true}, RewardCase{8.0f, true}));

// Nothing under the ad takes a tap, and the game is silent until the ad is gone; sound comes
// back as the player's switch has it.
TEST_F(AdScreenPresenterTest, AnAdTakesEveryTapAndSilencesTheGameWhileItIsUp) {
    auto& under = canvas->root().CreateChild<engine::Image>("Under");
    under.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    under.AddButton();
    int presses = 0;
    engine::ScopedConnection pressed = under.button()->OnClick.Subscribe([&] { ++presses; });

    for (bool soundOn : {true, false}) {
        gameManager->UpdateSound(soundOn);
        auto session = Show(AdFormat::Interstitial, 0.0f, 0.0f);
        RunFrames(1);
        EXPECT_TRUE(presenter->IsAudioMuted());
        EXPECT_EQ(audio->GetSfxVolumeLevel(), 0.0f);
        Tap(under);
        EXPECT_EQ(presses, 0);
        Tap(*View().GetCloseButton());
        EXPECT_FALSE(presenter->IsAudioMuted());
        EXPECT_EQ(audio->GetSfxVolumeLevel(), soundOn ? 1.0f : 0.0f);
        Tap(under);
        EXPECT_EQ(presses, 1) << "sound " << soundOn;
        presses = 0;
    }
}

// A session ended another way (the ad-close command, the time limit of a show that never
// opened) takes the ad off the screen; one earned another way shows the reward.
TEST_F(AdScreenPresenterTest, TheScreenFollowsASessionEndedOrEarnedElsewhere) {
    auto rewarded = Show(AdFormat::Rewarded, 1.0f, 10.0f);
    rewarded->WatchedToEnd();
    RunFrames(1);
    EXPECT_TRUE(View().HasEarned());
    rewarded->Close();
    RunFrames(1);
    EXPECT_FALSE(View().IsShowing());
    EXPECT_FALSE(presenter->IsAudioMuted());

    auto failed = Show(AdFormat::Interstitial, 3.0f, 0.0f);
    failed->FailToShow("time limit");
    RunFrames(1);
    EXPECT_FALSE(View().IsShowing());
    EXPECT_EQ(reports,
              (std::vector<std::string>{"opened", "earned", "closed", "opened", "failed"}));
}

TEST_F(AdScreenPresenterTest, WithoutAPresenterAFullScreenAdFailsToShow) {
    engine::GameObject::Destroy(presenter->gameObject());
    RunFrames(1);
    auto session = Show(AdFormat::Rewarded, 0.0f, 1.0f);
    EXPECT_EQ(reports, (std::vector<std::string>{"failed"}));
}

struct BannerCase {
    engine::BannerSlot slot;
    engine::BannerSize size;
    engine::AdPosition position;
    // Expected corner in reference units of the 1080 x 1920 screen (the test's screen).
    float left;
    float top;
    float width;
    float height;
};

class BannerTest : public AdScreenPresenterTest, public testing::WithParamInterface<BannerCase> {};

// Three interface units a point: the strip is 960 x 150 at the edge, the box 900 x 750 at its
// point from the top-left corner.
TEST_P(BannerTest, ABannerStandsInItsPlaceAtItsSizeUntilHidden) {
    const BannerCase c = GetParam();
    engine::BannerContent content;
    content.size = c.size;
    content.position = c.position;
    engine::AdScreen::Current().ShowBanner(c.slot, content);
    RunFrames(1);
    const BannerAdView& banner = presenter->GetBanner(c.slot);
    ASSERT_TRUE(banner.IsShown());
    const engine::Rect2D box = banner.GetElement()->ScreenBounds();
    EXPECT_NEAR(box.x, c.left, 0.5f);
    EXPECT_NEAR(box.y + box.height, c.top, 0.5f);
    EXPECT_NEAR(box.width, c.width, 0.5f);
    EXPECT_NEAR(box.height, c.height, 0.5f);
    engine::AdScreen::Current().HideBanner(c.slot);
    EXPECT_FALSE(banner.IsShown());
}

INSTANTIATE_TEST_SUITE_P(Places, BannerTest,
                         testing::Values(BannerCase{engine::BannerSlot::Top,
                                                    engine::BannerSize::Standard,
                                                    {engine::AdAnchor::Top, 0, 0},
                                                    60.0f,
                                                    1920.0f,
                                                    960.0f,
                                                    150.0f},
                                         BannerCase{engine::BannerSlot::Bottom,
                                                    engine::BannerSize::Standard,
                                                    {engine::AdAnchor::BottomCenter, 0, 0},
                                                    60.0f,
                                                    150.0f,
                                                    960.0f,
                                                    150.0f},
                                         BannerCase{engine::BannerSlot::Custom,
                                                    engine::BannerSize::MediumRectangle,
                                                    {engine::AdAnchor::Custom, 30, 200},
                                                    90.0f,
                                                    1320.0f,
                                                    900.0f,
                                                    750.0f}));

class ConsentTest : public AdScreenPresenterTest, public testing::WithParamInterface<bool> {};

// The form takes every tap until answered; its answer is passed on once.
TEST_P(ConsentTest, TheConsentFormPassesOnThePlayersAnswerOnce) {
    const bool accept = GetParam();
    std::vector<bool> answers;
    engine::AdScreen::Current().ShowConsentForm([&](bool a) { answers.push_back(a); });
    const ConsentFormView& form = presenter->GetConsentForm();
    ASSERT_TRUE(form.IsShown());
    engine::UIElement* button = accept ? form.GetAcceptButton() : form.GetDeclineButton();
    Tap(*button);
    Tap(*button);
    EXPECT_FALSE(form.IsShown());
    EXPECT_EQ(answers, std::vector<bool>{accept});
    EXPECT_FALSE(engine::AdScreen::Current().ConsentFormShown());

    // Answered another way (the ad-consent command): the form goes at the end of that frame.
    engine::AdScreen::Current().ShowConsentForm([&](bool a) { answers.push_back(a); });
    ASSERT_TRUE(form.IsShown());
    engine::AdScreen::Current().AnswerConsent(accept);
    RunFrames(1);
    EXPECT_FALSE(form.IsShown());
    EXPECT_EQ(answers, (std::vector<bool>{accept, accept}));
}

INSTANTIATE_TEST_SUITE_P(Answers, ConsentTest, testing::Bool());

}  // namespace
