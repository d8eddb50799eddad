/*
 * Drives ToastService by hand through Show, Update, Cancel and Draw, with time passing only as the
 * steps given to Update. That makes lifetimes countable in frames. The service holds one toast at
 * a time: Show replaces it, Update runs its time down, and Current is null once it has gone.
 */
#include "engine/platform/ToastService.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using engine::ToastService;

namespace {

constexpr double Frame = 1.0 / 60.0;

// Frames until the toast is gone, stepping at 60 per second; -1 if it outlasts the limit.
int FramesShown(ToastService& toasts, int limit = 1000) {
    for (int frame = 0; frame < limit; ++frame) {
        // Looking before stepping makes the result the number of updates the toast survived or
        // ended on: 0 if nothing was showing, 1 if the first update removed it.
        if (toasts.Current() == nullptr) {
            return frame;
        }
        // As a float, 1/60 is rounded slightly up, to about 0.0166666675, so 120 steps add up to
        // just over 2 seconds and the count does not slip to 121.
        toasts.Update(static_cast<float>(Frame));
    }
    return -1;
}

}  // namespace

TEST(ToastService, AToastShowsForItsTimeThenGoes) {
    struct Case {
        const char* what;
        std::optional<float> milliseconds;
        int frames;
    };
    // 500.9 ms must lose its fraction: 0.5009 s would need a 31st frame. 5000 ms is capped at the
    // short toast's 120 frames. Zero, negative and NaN times still put the toast up until the
    // first update.
    const Case cases[] = {
        {"short toast", std::nullopt, 120},
        {"half a second", 500.0f, 30},
        {"fraction of a millisecond dropped", 500.9f, 30},
        {"longer than a short toast still ends with it", 5000.0f, 120},
        {"zero", 0.0f, 1},
        {"negative", -40.0f, 1},
        {"not a number", std::numeric_limits<float>::quiet_NaN(), 1},
    };
    for (const Case& c : cases) {
        ToastService toasts;
        if (c.milliseconds) {
            toasts.Show("Ad Loading", *c.milliseconds);
        } else {
            toasts.Show("Ad Loading");
        }
        ASSERT_NE(toasts.Current(), nullptr) << c.what;
        EXPECT_EQ(toasts.Current()->text, "Ad Loading");
        EXPECT_EQ(FramesShown(toasts), c.frames) << c.what;
    }
}

TEST(ToastService, ANewToastReplacesTheOneOnScreen) {
    ToastService toasts;
    toasts.Show("first");
    const auto firstId = toasts.Current()->id;
    toasts.Update(1.0);
    toasts.Show("second");
    EXPECT_EQ(toasts.Current()->text, "second");
    EXPECT_NE(toasts.Current()->id, firstId);
    EXPECT_DOUBLE_EQ(toasts.Current()->shownSeconds, 0.0);
    EXPECT_DOUBLE_EQ(toasts.Current()->remainingSeconds, ToastService::ShortSeconds);

    // Showing the same text again still yields a new id, so a change of toast is told by id and
    // not by text.
    toasts.Show("same", 1000.0f);
    const auto id = toasts.Current()->id;
    toasts.Show("same", 1000.0f);
    EXPECT_NE(toasts.Current()->id, id);
}

TEST(ToastService, AnEarlierToastsDelayDoesNotTakeDownALaterToast) {
    ToastService toasts;
    toasts.Show("Ad Loading", 500.0f);
    toasts.Update(0.25);
    toasts.Show("Ad Loading");
    // By now 0.25 + 0.5 = 0.75 s have passed since the first Show, but the second toast has used
    // up just 0.5 s of its own time.
    toasts.Update(0.5);  // past the first toast's half second
    ASSERT_NE(toasts.Current(), nullptr);
    EXPECT_NEAR(toasts.Current()->remainingSeconds, ToastService::ShortSeconds - 0.5, 1e-9);
}

TEST(ToastService, CancelAndBadTimeSteps) {
    ToastService toasts;
    toasts.Cancel();  // nothing on screen: harmless
    toasts.Show("hello");
    // A negative step would lengthen the toast's life and a NaN would spoil every later
    // comparison, so such steps have to leave the remaining time untouched.
    for (double step : {-1.0, std::nan(""), 0.0}) {
        toasts.Update(step);
        ASSERT_NE(toasts.Current(), nullptr) << step;
        EXPECT_DOUBLE_EQ(toasts.Current()->remainingSeconds, ToastService::ShortSeconds);
    }
    toasts.Cancel();
    EXPECT_EQ(toasts.Current(), nullptr);
}

TEST(ToastService, DrawHandsTheToastOnScreenToTheDrawer) {
    ToastService toasts;
    std::vector<std::string> drawn;
    toasts.Draw();  // no drawer and no toast
    toasts.SetDrawer([&](const ToastService::Toast& toast) { drawn.push_back(toast.text); });
    toasts.Draw();
    toasts.Show("one");
    toasts.Draw();
    // Three seconds outlast the short toast, so the Draw after this has nothing to hand over and
    // the list keeps its single entry.
    toasts.Update(3.0);
    toasts.Draw();
    EXPECT_EQ(drawn, (std::vector<std::string>{"one"}));
}
