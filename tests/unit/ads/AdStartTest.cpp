/*
 * Tests the start of the ads, from the first frame to the first requests. Requests wait behind a
 * gate that opens at 0.5 s, then the providers are started, and ads are asked for only once the
 * consent flow has ended, with or without an answer. The gate is tested alone with hand-fed times,
 * and the rest runs through the ad manager with simulated frames. Stored preferences decide
 * whether a player counts as new and whether consent was answered before, so the tests write them
 * before Make(). Other tests cover the switches of the two providers and the new player's first
 * window.
 */
#include "engine/core/Time.h"
#include "game/ads/RequestGate.h"
#include "tests/unit/ads/AdsFixture.h"

namespace {

using engine::AdFormat;

// The gate keeps its timing with and without a worker thread.
class RequestGateTest : public testing::TestWithParam<engine::WorkerThreads> {};

TEST_P(RequestGateTest, HoldsRequestsForHalfASecondThenRunsEachAtTheNextUpdate) {
    // The gate is created at time 0, so the times handed to Update() below are also its age.
    RequestGate gate(0.0, GetParam());
    std::vector<int> ran;
    gate.Post([&] { ran.push_back(1); });
    GatedRequest cancelled = gate.Post([&] { ran.push_back(2); });
    // Cancelled while the gate is still shut, so 2 must never appear among the requests that ran.
    cancelled.Cancel();
    gate.Update(0.49);
    EXPECT_TRUE(ran.empty());
    EXPECT_FALSE(gate.IsOpen());
    // Opening and running the waiting requests happen in the same update, at exactly 0.5 s.
    gate.Update(0.5);
    EXPECT_TRUE(gate.IsOpen());
    EXPECT_EQ(gate.Result(), RequestGate::CompletionValue);
    EXPECT_EQ(ran, std::vector<int>{1});
    // A request posted while the gate runs requests waits for the next update.
    gate.Post([&] {
        ran.push_back(3);
        gate.Post([&] { ran.push_back(4); });
    });
    // Request 3 posts request 4 while it runs, and 4 is left for the update at 0.7. A request that
    // posts itself again can therefore not keep one update going for ever.
    gate.Update(0.6);
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    gate.Update(0.7);
    EXPECT_EQ(ran, (std::vector<int>{1, 3, 4}));
}

INSTANTIATE_TEST_SUITE_P(Ads, RequestGateTest,
                         testing::Values(engine::WorkerThreads::Available,
                                         engine::WorkerThreads::Unavailable));

class AdStartTest : public AdsFixture {};

class AdStartThreadsTest : public AdStartTest,
                           public testing::WithParamInterface<engine::WorkerThreads> {};

TEST_P(AdStartThreadsTest, NothingReachesAProviderBeforeTheGateHasOpened) {
    AdManager& ads = Make();
    // Chosen after Make() but before the first frame, which is when the gate's clock starts to
    // matter.
    ads.SetWorkerThreads(GetParam());
    const int opened = FramesUntil([&] { return !mediation->SdkKey().empty(); });
    // The gate opens when the clock reaches 0.5 s: frame 30.
    EXPECT_EQ(opened, 30);
    EXPECT_TRUE(ads.IsGateOpen());
    EXPECT_EQ(mediation->SdkKey(), settings.sdkId);
    // The mediation platform has its key on this frame, but being started is not yet being asked
    // for ads.
    EXPECT_TRUE(direct->Requests().empty());
}

INSTANTIATE_TEST_SUITE_P(Ads, AdStartThreadsTest,
                         testing::Values(engine::WorkerThreads::Available,
                                         engine::WorkerThreads::Unavailable));

TEST_F(AdStartTest, NoAdIsRequestedBeforeSetSdkData) {
    // The false leaves the SDK data out, so even after 10 s no provider is started.
    AdManager& ads = Make(false);
    Seconds(10);
    EXPECT_FALSE(ads.IsSdkInitMax());
    EXPECT_TRUE(mediation->Requests().empty());
    EXPECT_TRUE(direct->Requests().empty());
    bool answered = false;
    // Set only by a refusal, and checked without a frame in between: with nothing started the
    // caller must still be answered at once.
    ads.ShowRewardAd("LvlWMultiplied", [&](bool earned) { answered = !earned; });
    EXPECT_TRUE(answered);
}

// A switch is on when either provider's asset has it on.
struct SwitchCase {
    bool admob;
    bool max;
    bool expected;
};

class SwitchOrTest : public AdStartTest, public testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchOrTest, EffectiveSwitchesAreTheOrOfBothAssets) {
    const SwitchCase c = GetParam();
    // Two unrelated switches get the same pair of values, so one table of cases tests both.
    settings.idsSoAdmob.useVideo = c.admob;
    settings.idsSoMax.useVideo = c.max;
    settings.idsSoAdmob.interstitialByRemote = c.admob;
    settings.idsSoMax.interstitialByRemote = c.max;
    ReturningPlayer();
    AdManager& ads = Make();
    // Cleared by hand after Make(), so a true value later can only have come from the provider
    // settings.
    ads.interByRemote = false;
    Seconds(40);
    EXPECT_EQ(ads.IsVideoLoaded(), c.expected);
    EXPECT_EQ(ads.interByRemote, c.expected);
    // Without the switch in either settings object no interstitial is ready, although 40 s are
    // enough for the gap and the load.
    EXPECT_EQ(ads.ReadyInter1(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Ads, SwitchOrTest,
                         testing::Values(SwitchCase{false, false, false},
                                         SwitchCase{true, false, true},
                                         SwitchCase{false, true, true},
                                         SwitchCase{true, true, true}));

TEST_F(AdStartTest, ANewPlayerSeesNoInterstitialInTheFirstWindowAndNeverAgainAsNew) {
    AdManager& ads = Make();
    Frames(1);
    EXPECT_TRUE(ads.IsFirstTime());
    // Stored at once, so a second run never counts as a first run.
    EXPECT_EQ(engine::Prefs::Current().GetInt("FirstTimePlay", 1), 0);
    // Together with the one frame above this stays just under the 30 s window, and the second that
    // follows later carries the clock past it.
    Seconds(29.5);
    ASSERT_TRUE(ads.IsInterLoaded());
    // Counts only answers of false, so a show that went through would leave it at 0.
    int refused = 0;
    ads.ShowInterstitial("LvlRestart", [&](bool shown) { refused += shown ? 0 : 1; });
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(ads.InterSeen(), 0);
    Seconds(1);
    EXPECT_FALSE(ads.IsFirstTime());
    EXPECT_TRUE(ads.ReadyInter1());
    ads.ShowInterstitial("LvlRestart", nullptr);
    // The count goes up inside the call, before the ad has had a frame to open.
    EXPECT_EQ(ads.InterSeen(), 1);
}

TEST_F(AdStartTest, TheFirstWindowFollowsTheRemoteDelay) {
    AdManager& ads = Make();
    // Changed after Make() but before the first frame. The window then ends at 10 s and not at the
    // default 30: it is open at about 9.9 s and over at about 10.1 s.
    ads.newUserInterDelay = 10;
    Frames(1);
    Seconds(9.9);
    EXPECT_TRUE(ads.IsFirstTime());
    Seconds(0.2);
    EXPECT_FALSE(ads.IsFirstTime());
}

TEST_F(AdStartTest, AReturningPlayerHasNoFirstWindow) {
    ReturningPlayer();
    AdManager& ads = Make();
    Frames(1);
    EXPECT_FALSE(ads.IsFirstTime());
}

TEST_F(AdStartTest, ConsentFormIsShownOnceAndTheAnswerIsKept) {
    profile->consentRequired = true;
    AdManager& ads = Make();
    // The presenter holds an answer callback once the form is up. It gets 120 frames, two seconds
    // at 60 frames a second, to appear.
    ASSERT_GT(FramesUntil([&] { return static_cast<bool>(presenter.consentAnswer); }, 120), 0);
    EXPECT_TRUE(engine::AdScreen::Current().ConsentFormShown());
    // The providers start without waiting for the answer.
    Seconds(1);
    EXPECT_TRUE(ads.IsSdkInitAdmob());
    EXPECT_TRUE(ads.IsSdkInitMax());
    presenter.consentAnswer(false);
    EXPECT_FALSE(engine::AdScreen::Current().ConsentFormShown());
    // The fallback of -1 keeps "nothing stored" apart from a stored no, which is 0.
    EXPECT_EQ(engine::Prefs::Current().GetInt(engine::StandInConsentService::AnswerKey, -1), 0);
    // Obtained means that the question was answered, not that the player agreed; a no ends in the
    // same status.
    EXPECT_EQ(consent->GetConsentStatus(), engine::ConsentStatus::Obtained);
}

TEST_F(AdStartTest, NoAdIsRequestedWhileTheConsentFormWaitsForAnAnswer) {
    profile->consentRequired = true;
    AdManager& ads = Make();
    // Long past every creation time, with both providers started.
    Seconds(12);
    ASSERT_TRUE(presenter.consentAnswer);
    EXPECT_TRUE(ads.IsSdkInitAdmob());
    EXPECT_TRUE(ads.IsSdkInitMax());
    EXPECT_TRUE(direct->Requests().empty());
    EXPECT_TRUE(mediation->Requests().empty());
    // Neither wishing for a banner nor asking for a reward may slip a request past the open
    // question, so both lists are checked again afterwards.
    ads.ShowTopBannar();
    bool refused = false;
    ads.ShowRewardAd("LvlWMultiplied", [&](bool earned) { refused = !earned; });
    EXPECT_TRUE(refused);
    EXPECT_TRUE(direct->Requests().empty());
    EXPECT_TRUE(mediation->Requests().empty());

    // The creations that came due meanwhile run at the answer, in their order.
    presenter.consentAnswer(true);
    Seconds(3);
    // One request per slot, top before bottom: a creation that came due during the wait runs once
    // and keeps its place.
    EXPECT_EQ(Loads(direct->Requests(), AdFormat::Banner),
              (std::vector<std::string>{"a-top-1", "a-btm-1"}));
    EXPECT_EQ(Loads(mediation->Requests(), AdFormat::Interstitial),
              std::vector<std::string>{"m-inter-1"});
    EXPECT_EQ(Loads(mediation->Requests(), AdFormat::Rewarded),
              std::vector<std::string>{"m-video-1"});
    EXPECT_TRUE(ads.IsTopBannerLoaded());
    EXPECT_TRUE(ads.IsVideoLoaded());
}

// How the consent flow ends decides whether the ads may suit the player; ads are asked for in
// every case.
struct ConsentCase {
    const char* name;
    // Whether the consent service says that this player has to be asked.
    bool required;
    // Whether the service has a form to offer when it has to ask.
    bool formAvailable;
    // Whether there is a presenter to put the form on the screen.
    bool presenterUp;
    int storedAnswer;  // -1: none
    int answer;        // -1: the form is not answered (or not shown)
    // Whether the ads may be fitted to the player in the end.
    bool personalised;
};

class ConsentEndTest : public AdStartTest, public testing::WithParamInterface<ConsentCase> {};

TEST_P(ConsentEndTest, AdsFollowTheAnswer) {
    const ConsentCase c = GetParam();
    profile->consentRequired = c.required;
    profile->consentFormAvailable = c.formAvailable;
    if (c.storedAnswer >= 0) {
        // Written before Make(), as if it had been given in an earlier run.
        engine::Prefs::Current().SetInt(engine::StandInConsentService::AnswerKey, c.storedAnswer);
    }
    if (!c.presenterUp) {
        // Ends the presenter's life before the manager starts, so a form that is needed cannot be
        // shown.
        presenterLife.End();
    }
    ReturningPlayer();
    AdManager& ads = Make();
    Seconds(2);
    if (c.answer >= 0) {
        ASSERT_TRUE(presenter.consentAnswer);
        presenter.consentAnswer(c.answer == 1);
    } else {
        // In these cases the form must not have come up at all, which is more than leaving it
        // unanswered.
        EXPECT_FALSE(presenter.consentAnswer);
    }
    Seconds(8);
    EXPECT_TRUE(ads.AdsRequestable());
    EXPECT_EQ(ads.PersonalisedAds(), c.personalised);
    EXPECT_EQ(direct->Personalised(), c.personalised);
    EXPECT_EQ(mediation->Personalised(), c.personalised);
    // Both lists must hold something, or the loop below would pass without looking at a single
    // request.
    ASSERT_FALSE(direct->Requests().empty());
    ASSERT_FALSE(mediation->Requests().empty());
    for (const auto* requests : {&direct->Requests(), &mediation->Requests()}) {
        for (const engine::StandInRequest& request : *requests) {
            // The choice has to travel with the requests themselves and not only be set on the two
            // networks.
            EXPECT_EQ(request.personalised, c.personalised) << request.unitId;
        }
    }
    EXPECT_TRUE(ads.IsVideoLoaded());
}

// Fitted ads need a yes, now or stored, or a player who need not be asked. When a question is due
// but cannot be put, as in the last two cases, the outcome is the same as a no, and ads are still
// requested.
INSTANTIATE_TEST_SUITE_P(
    Ads, ConsentEndTest,
    testing::Values(ConsentCase{"NoLawAsks", false, true, true, -1, -1, true},
                    ConsentCase{"Accepted", true, true, true, -1, 1, true},
                    ConsentCase{"Declined", true, true, true, -1, 0, false},
                    ConsentCase{"AcceptedBefore", true, true, true, 1, -1, true},
                    ConsentCase{"DeclinedBefore", true, true, true, 0, -1, false},
                    ConsentCase{"NoFormToAsk", true, false, true, -1, -1, false},
                    ConsentCase{"FormCannotShow", true, true, false, -1, -1, false}),
    [](const testing::TestParamInfo<ConsentCase>& info) { return info.param.name; });

TEST_F(AdStartTest, APlayerWhoAnsweredIsNotAskedAgain) {
    profile->consentRequired = true;
    engine::Prefs::Current().SetInt(engine::StandInConsentService::AnswerKey, 1);
    Make();
    // Longer than the 120 frames the other tests allow the form to appear in, so its absence means
    // that it was not shown.
    Seconds(3);
    EXPECT_FALSE(presenter.consentAnswer);
    EXPECT_EQ(consent->GetConsentStatus(), engine::ConsentStatus::Obtained);
}

TEST_F(AdStartTest, NoFormWhereNoLawAsksForConsent) {
    Make();
    Seconds(3);
    EXPECT_FALSE(presenter.consentAnswer);
    EXPECT_EQ(consent->GetConsentStatus(), engine::ConsentStatus::NotRequired);
}

TEST_F(AdStartTest, TestConsentAsksForTheEuropeanAreaAndTheTestDevice) {
    settings.testConsent = true;
    settings.testDeviceId = "HASHED-DEVICE";
    // The player would not normally be asked. The form comes up all the same, because testConsent
    // makes the request claim the European area.
    profile->consentRequired = false;
    Make();
    ASSERT_GT(FramesUntil([&] { return static_cast<bool>(presenter.consentAnswer); }, 120), 0);
    EXPECT_EQ(consent->LastParameters().debugGeography, engine::DebugGeography::EEA);
    EXPECT_EQ(consent->LastParameters().testDeviceHashedIds,
              std::vector<std::string>{"HASHED-DEVICE"});
    EXPECT_FALSE(consent->LastParameters().tagForUnderAgeOfConsent);
}

}  // namespace
