#include <gtest/gtest.h>

#include <string>

#include "TrustedTimeFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/PointerEvent.h"
#include "game/meta/InternetCheck.h"

namespace {

class InternetCheckTest : public TrustedTimeFixture {
protected:
    InternetCheck& MakeCheck() {
        return engine::GameObject::Create("Systems").AddComponent<InternetCheck>();
    }
    // The middle of the screen, in screen points.
    engine::Vector2 ScreenCentre() const {
        const engine::Vector2& screen = interface->screenSize();
        return {screen.x * 0.5f, screen.y * 0.5f};
    }
};

// The probe goes on the first frame and then every 5 s of real time, whatever the time scale.
TEST_F(InternetCheckTest, ProbesEveryFiveSecondsOfRealTime) {
    StartServer({});
    MakeCheck();
    engine::Time::SetTimeScale(0.0f);
    AnsweredFrames(1);
    EXPECT_EQ(RequestsTo("/probe"), 1);
    AnsweredFrames(5 * 60 - 1);
    EXPECT_EQ(RequestsTo("/probe"), 1) << "probed before 5 s had passed";
    AnsweredFrames(1);
    EXPECT_EQ(RequestsTo("/probe"), 2);
    AnsweredFrames(10 * 60);
    EXPECT_EQ(RequestsTo("/probe"), 4);
    EXPECT_TRUE(InternetCheck::IsConnected);
    EXPECT_EQ(InternetCheck::Instance()->ShownPanel(), "");
}

struct OrientationCase {
    engine::Vector2 screen;
    const char* panel;
};

void PrintTo(const OrientationCase& c, std::ostream* out) {
    *out << c.screen.x << "x" << c.screen.y;
}

class OfflinePanelOrientation : public InternetCheckTest,
                                public testing::WithParamInterface<OrientationCase> {};

// A failed probe covers the screen with the panel of its shape, which takes every tap (a tap in
// the middle of the screen meets the panel, not the game); the next probe that gets through
// hides it.
TEST_P(OfflinePanelOrientation, FailedProbeShowsThePanelOfTheScreenShape) {
    interface->SetScreenSize(GetParam().screen);
    StartServer({"--probe-fail-first", "2"});
    InternetCheck& check = MakeCheck();
    AnsweredFrames(1);
    EXPECT_FALSE(InternetCheck::IsConnected);
    EXPECT_EQ(check.ShownPanel(), GetParam().panel);
    EXPECT_TRUE(interface->IsPointerOverUI(ScreenCentre()));

    AnsweredFrames(5 * 60);
    EXPECT_EQ(check.ShownPanel(), GetParam().panel) << "the second probe fails too";
    AnsweredFrames(5 * 60);
    EXPECT_TRUE(InternetCheck::IsConnected);
    EXPECT_EQ(check.ShownPanel(), "");
    EXPECT_FALSE(interface->IsPointerOverUI(ScreenCentre()));
}

INSTANTIATE_TEST_SUITE_P(Screens, OfflinePanelOrientation,
                         testing::Values(OrientationCase{{1080.0f, 1920.0f}, "netPort"},
                                         OrientationCase{{540.0f, 960.0f}, "netPort"},
                                         OrientationCase{{1920.0f, 1080.0f}, "netLands"},
                                         OrientationCase{{960.0f, 540.0f}, "netLands"}));

// With probing switched off (the remote "net_check") nothing is sent and a panel already shown
// stays; the player's "Try again" still asks, and a probe that gets through hides it.
TEST_F(InternetCheckTest, SwitchedOffProbingLeavesThePanelUntilAProbeGetsThrough) {
    StartServer({"--probe-fail-first", "1"});
    InternetCheck& check = MakeCheck();
    AnsweredFrames(1);
    ASSERT_EQ(check.ShownPanel(), "netPort");
    InternetCheck::CheckInternet = false;
    AnsweredFrames(20 * 60);
    EXPECT_EQ(RequestsTo("/probe"), 1);
    EXPECT_EQ(check.ShownPanel(), "netPort");

    // A finger on the card's Try again button.
    const engine::PointerEvent press{ScreenCentre() + engine::Vector2(0.0f, -340.0f), 0};
    interface->PointerDown(press);
    interface->PointerUp(press);
    WaitForAnswers();
    EXPECT_EQ(RequestsTo("/probe"), 2);
    EXPECT_EQ(check.ShownPanel(), "");
    EXPECT_TRUE(InternetCheck::IsConnected);
}

// Off the probe (the settings' internetCheck false, for a developer without network) no probe
// goes and no panel can trap the player.
TEST_F(InternetCheckTest, ProbeSwitchedOffInTheSettingsSendsNothing) {
    StartServer({"--probe-fail-first", "100"}, false);
    InternetCheck& check = MakeCheck();
    AnsweredFrames(12 * 60);
    EXPECT_EQ(RequestsTo("/probe"), 0);
    EXPECT_EQ(check.ShownPanel(), "");
    EXPECT_FALSE(InternetCheck::IsConnected);
}

// One checker per run: a second one removes its own object.
TEST_F(InternetCheckTest, SecondCheckerRemovesItself) {
    StartServer({});
    InternetCheck& first = MakeCheck();
    engine::GameObject& second = engine::GameObject::Create("Second");
    second.AddComponent<InternetCheck>();
    EXPECT_TRUE(second.IsDestroyed());
    AnsweredFrames(1);
    EXPECT_EQ(InternetCheck::Instance(), &first);
    EXPECT_EQ(RequestsTo("/probe"), 1);
}

}  // namespace
