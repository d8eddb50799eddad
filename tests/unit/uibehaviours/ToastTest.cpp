/*
 * Follows a toast from request to disappearance: ShowToast::ShowPop hands a text to the overlay,
 * and ShowToast::CurrentToast reports it until its time runs out. The tests step a manual clock of
 * 1/60 s per frame, so durations are checked as frame counts, such as 120 frames for 2 s. The
 * overlay must exist and be enabled before a toast is requested, because otherwise the request
 * leaves nothing behind. Panel and label follow the toast only when a frame runs, so they are
 * checked after RunFrames.
 */
#include <gtest/gtest.h>

#include <string>

#include "UiSceneFixture.h"
#include "game/ui/ToastOverlay.h"
#include "game/ui/behaviours/ShowToast.h"

namespace {

// The overlay on a persistent object, as the game has it.
class ToastTest : public UiSceneFixture {
protected:
    void SetUp() override {
        engine::GameObject& systems = engine::GameObject::Create("Systems");
        engine::GameObject::DontDestroyOnLoad(systems);
        overlay = &systems.AddComponent<ToastOverlay>();
    }

    // Frames until the toast this class showed is gone; -1 if it outlasts the limit.
    int FramesUntilGone(int limit = 1000) {
        // The toast is looked for before the frame runs, so the result is 0 when none is showing,
        // and a toast that goes exactly on the last allowed frame still gives -1.
        for (int frame = 0; frame < limit; ++frame) {
            if (ShowToast::CurrentToast() == nullptr) {
                return frame;
            }
            RunFrames(1);
        }
        return -1;
    }

    bool PanelShows() const { return overlay->GetPanel()->activeInHierarchy(); }

    ToastOverlay* overlay = nullptr;
};

}  // namespace

TEST_F(ToastTest, AToastStaysForItsTimeOnRealTime) {
    struct Case {
        const char* what;
        float milliseconds;  // negative: the short toast
        int frames;
    };
    // 500 ms is 30 frames of 1/60 s. 500.9 ms would need a 31st frame (30.054), so the expected 30
    // shows that the fraction of a millisecond is dropped.
    const Case cases[] = {
        {"short toast", -1.0f, 120},
        {"Ad Loading for half a second", 500.0f, 30},
        {"whole milliseconds only", 500.9f, 30},
    };
    for (const Case& c : cases) {
        engine::Time::SetTimeScale(0.0f);  // an interstitial stops game time
        if (c.milliseconds < 0.0f) {
            ShowToast::ShowPop("Ad Loading");
        } else {
            ShowToast::ShowPop("Ad Loading", c.milliseconds);
        }
        ASSERT_NE(ShowToast::CurrentToast(), nullptr) << c.what;
        EXPECT_EQ(ShowToast::CurrentToast()->text, "Ad Loading");
        EXPECT_EQ(FramesUntilGone(), c.frames) << c.what;
        EXPECT_EQ(overlay->toasts().Current(), nullptr);
        RunFrames(1);
        EXPECT_FALSE(PanelShows()) << c.what;
    }
}

TEST_F(ToastTest, ASecondToastCancelsTheFirstBeforeItShows) {
    ShowToast::ShowPop("Ad Loading", 500.0f);
    const auto firstId = ShowToast::CurrentToast()->id;
    // Ten of the first toast's 30 frames pass, so a timer left running would end the second toast
    // after 20 more frames instead of 120.
    RunFrames(10);
    ShowToast::ShowPop("No ad available");
    const engine::ToastService::Toast* second = ShowToast::CurrentToast();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->id, firstId);
    EXPECT_EQ(second->text, "No ad available");
    // The first toast's half second does not cut the second one short.
    EXPECT_EQ(FramesUntilGone(), 120);
}

TEST_F(ToastTest, TheOverlayDrawsTheToastAboveEverythingAndLetsTapsThrough) {
    ShowToast::ShowPop("Ad Loading");
    EXPECT_FALSE(PanelShows());  // drawn from the next frame on
    RunFrames(1);
    ASSERT_TRUE(PanelShows());
    EXPECT_EQ(overlay->GetLabel()->text(), "Ad Loading");
    EXPECT_EQ(overlay->GetPanel()->canvas().sortOrder(), ToastOverlay::SortOrder);
    EXPECT_FALSE(ui.IsPointerOverUI(overlay->GetPanel()->ScreenCenter()));
    const float fadingIn = overlay->GetLabel()->alpha();
    EXPECT_GT(fadingIn, 0.0f);
    EXPECT_LT(fadingIn, 1.0f);
    RunFrames(30);
    EXPECT_FLOAT_EQ(overlay->GetLabel()->alpha(), 1.0f);
    const float shortWidth = overlay->GetPanel()->sizeDelta().x;

    // 200 letters cannot fit on one line: the panel widens up to its limit and must then grow to
    // more than two font sizes high.
    ShowToast::ShowPop(std::string(200, 'x'));
    RunFrames(1);
    EXPECT_GT(overlay->GetPanel()->sizeDelta().x, shortWidth);
    EXPECT_LE(overlay->GetPanel()->sizeDelta().x, ToastOverlay::MaxTextWidth + 100.0f);
    EXPECT_GT(overlay->GetPanel()->sizeDelta().y, 2.0f * ToastOverlay::FontSize);

    // With the frame above this makes 116 of the toast's 120 frames, inside the fade-out; the five
    // after it go past the end.
    RunFrames(115);
    EXPECT_TRUE(PanelShows());
    EXPECT_LT(overlay->GetLabel()->alpha(), 1.0f);  // fading out
    RunFrames(5);
    EXPECT_FALSE(PanelShows());
}

TEST_F(ToastTest, ToastsOutliveASceneLoadAndStopWithTheOverlay) {
    ShowToast::ShowPop("Ad Loading");
    engine::SceneManager::Register("Level", [] {});
    engine::SceneManager::LoadScene("Level");
    RunFrames(2);
    ASSERT_NE(ShowToast::CurrentToast(), nullptr);

    overlay->SetEnabled(false);
    EXPECT_EQ(ToastOverlay::Current(), nullptr);
    EXPECT_EQ(ShowToast::CurrentToast(), nullptr);
    EXPECT_FALSE(PanelShows());
    ShowToast::ShowPop("nowhere to show");
    ShowToast::ShowPop("nowhere either", 500.0f);
    EXPECT_EQ(ShowToast::CurrentToast(), nullptr);

    overlay->SetEnabled(true);
    ShowToast::ShowPop("back");
    EXPECT_EQ(ShowToast::CurrentToast()->text, "back");
    // Destroying the overlay drops the toast at once, before another frame has run.
    engine::GameObject::Destroy(overlay->gameObject());
    EXPECT_EQ(ShowToast::CurrentToast(), nullptr);
    RunFrames(1);
    ShowToast::ShowPop("after");
    EXPECT_EQ(ShowToast::CurrentToast(), nullptr);
}

TEST(ToastWithoutInterface, AnOverlayWithNoInterfaceStillKeepsTime) {
    engine::LogCapture log;
    // No UISystem is created here, so the overlay has nothing to draw on, yet 30 frames must still
    // end the half-second toast.
    engine::Runtime runtime(std::make_unique<engine::ManualClock>());
    ToastOverlay& overlay = engine::GameObject::Create("Systems").AddComponent<ToastOverlay>();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no interface"));
    EXPECT_EQ(overlay.GetPanel(), nullptr);
    ShowToast::ShowPop("Ad Loading", 500.0f);
    ASSERT_NE(ShowToast::CurrentToast(), nullptr);
    for (int i = 0; i < 30; ++i) {
        runtime.Frame();
    }
    EXPECT_EQ(ShowToast::CurrentToast(), nullptr);
}
