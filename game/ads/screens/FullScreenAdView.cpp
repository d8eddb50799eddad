/*
 * Builds one set of hidden elements and plays one ad at a time on them. Present stores the timings
 * and callbacks and starts the clock, Update works out the elapsed seconds on each frame and
 * grants the reward, and Refresh turns that state into what is visible. Taps on either closing
 * button run through Close into Finish, which hides the ad and reports it closed. SetUp has to
 * come first for anything to be seen: without it the clocks and callbacks still run, but nothing
 * is drawn.
 */
#include "game/ads/screens/FullScreenAdView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/screens/AdCreativePainter.h"
#include "game/ui/IconPainter.h"

namespace {
const engine::Color Backdrop{0.07f, 0.09f, 0.16f};

void Anchor(engine::UIElement& element, engine::Vector2 anchor) {
    element.SetAnchors(anchor, anchor);
}
}  // namespace

void FullScreenAdView::SetUp(engine::UIElement& layer) {
    Build(layer);
}

void FullScreenAdView::Build(engine::UIElement& layer) {
    auto& backdrop = layer.CreateChild<engine::Image>("FullScreenAd");
    backdrop.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    backdrop.SetSizeDelta({0.0f, 0.0f});
    backdrop.SetColor(Backdrop);
    // Takes every tap: nothing under an ad can be pressed.
    backdrop.SetRaycastTarget(true);
    root = &backdrop;

    AdCreativePainter::Card(backdrop, "Creative", {0.0f, -20.0f}, {960.0f, 1320.0f});
    headline = &AdCreativePainter::Text(backdrop, "Headline", "", {0.0f, -190.0f}, {760.0f, 120.0f},
                                        52.0f, engine::Color::White());
    Anchor(*headline, {0.5f, 1.0f});
    Anchor(AdCreativePainter::AdTag(backdrop, "AdTag", {100.0f, -90.0f}, 60.0f), {0.0f, 1.0f});

    countdown = &IconPainter::Disc(backdrop, "Countdown", {-100.0f, -100.0f}, 110.0f,
                                   engine::Color(0.0f, 0.0f, 0.0f, 0.55f));
    Anchor(*countdown, {1.0f, 1.0f});
    countdownTMP = &IconPainter::Label(*countdown, "Seconds", "", {0.0f, 0.0f}, {110.0f, 110.0f},
                                       56.0f, engine::Color::White());
    // Sits exactly where the countdown is; Refresh never has both active, so the button takes the
    // number's place.
    closeButton = &AdCreativePainter::CloseButton(backdrop, "AdClose", {-100.0f, -100.0f}, 110.0f);
    Anchor(*closeButton, {1.0f, 1.0f});
    closeConnection = closeButton->button()->OnClick.Subscribe(Watch(), [this] { Close(); });

    progress = &IconPainter::Box(backdrop, "Progress", {0.0f, 110.0f}, {900.0f, 26.0f}, 13.0f,
                                 engine::Color(1.0f, 1.0f, 1.0f, 0.25f));
    Anchor(*progress, {0.5f, 0.0f});
    progressFill = &IconPainter::Box(*progress, "Fill", {0.0f, 0.0f}, {900.0f, 26.0f}, 13.0f,
                                     engine::Color(1.0f, 0.8f, 0.2f));
    // Filled from the left, so the amount set in Refresh makes the bar grow to the right.
    progressFill->SetFillMethod(engine::FillMethod::Horizontal);
    progressFill->SetFillOrigin(engine::FillOrigin::Left);
    rewardTMP = &IconPainter::Label(*progress, "Reward", "", {0.0f, 60.0f}, {900.0f, 70.0f}, 46.0f,
                                    engine::Color::White());

    continueButton = &IconPainter::Box(backdrop, "AdContinue", {0.0f, 170.0f}, {700.0f, 140.0f},
                                       70.0f, engine::Color::White());
    Anchor(*continueButton, {0.5f, 0.0f});
    continueButton->SetRaycastTarget(true);
    continueButton->AddButton();
    IconPainter::Label(*continueButton, "Label", "Continue to app  \u203A", {0.0f, 0.0f},
                       {700.0f, 140.0f}, 54.0f, IconPainter::Ink);
    // Same path as the corner button, so an app-open ad obeys the same countdown and reports the
    // same way.
    continueConnection = continueButton->button()->OnClick.Subscribe(Watch(), [this] { Close(); });

    backdrop.SetActive(false);
}

void FullScreenAdView::Present(engine::AdFormat newFormat, float closeAfterSeconds,
                               float watchSeconds, Outcome newOutcome) {
    // Must come before the new values are stored: Finish empties outcome, and would otherwise
    // report and drop the new ad's callbacks.
    if (showing) {
        Finish();
    }
    format = newFormat;
    // Negative times count as zero: the ad can then be closed at once, and a rewarded one earns on
    // its first Update.
    closeAfter = std::max(0.0f, closeAfterSeconds);
    watchFor = std::max(0.0f, watchSeconds);
    outcome = std::move(newOutcome);
    showing = true;
    earned = false;
    shownAt = engine::Time::unscaledTimeAsDouble();
    shownSeconds = 0.0f;
    if (headline) {
        headline->SetText(format == engine::AdFormat::Rewarded  ? "Watch to the end for your reward"
                          : format == engine::AdFormat::AppOpen ? "Coaster Queue will be right back"
                                                                : "");
    }
    if (root) {
        root->SetActive(true);
        root->SetAsLastSibling();
    }
    // Draws the starting state now, so the elements don't show what the previous ad left until the
    // next Update.
    Refresh();
}

// Closing does not depend on the reward. With closeAfter 5 and watchFor 30, a close at 6 s
// succeeds and only the closed callback runs.
bool FullScreenAdView::Close() {
    if (!IsCloseShown()) {
        return false;
    }
    Finish();
    return true;
}

// The callbacks are dropped uncalled. The format and the earned flag stay readable until the next
// Present.
void FullScreenAdView::Dismiss() {
    showing = false;
    outcome = {};
    if (root) {
        root->SetActive(false);
    }
}

// Setting the flag also keeps Update from calling the earned callback later for the same ad.
void FullScreenAdView::MarkEarned() {
    if (showing && format == engine::AdFormat::Rewarded) {
        earned = true;
        Refresh();
    }
}

void FullScreenAdView::Update() {
    if (!showing) {
        return;
    }
    // From the clock, not summed frame steps, so a countdown of n frames ends on frame n.
    shownSeconds = static_cast<float>(engine::Time::unscaledTimeAsDouble() - shownAt) + 1e-5f;
    // The flag is set before the callback, so the reward is reported at most once per ad.
    if (format == engine::AdFormat::Rewarded && !earned && shownSeconds >= watchFor) {
        earned = true;
        if (outcome.earned) {
            // Called through a copy because the callback may call Dismiss or Present, which
            // replace outcome while it is still running.
            auto onEarned = outcome.earned;
            onEarned();
        }
    }
    Refresh();
}

float FullScreenAdView::GetCloseSecondsLeft() const {
    return showing ? std::max(0.0f, closeAfter - shownSeconds) : 0.0f;
}

float FullScreenAdView::GetRewardSecondsLeft() const {
    return showing && !earned ? std::max(0.0f, watchFor - shownSeconds) : 0.0f;
}

// The showing test matters: with no ad on screen the seconds left are also 0.
bool FullScreenAdView::IsCloseShown() const {
    return showing && GetCloseSecondsLeft() <= 0.0f;
}

// Goes by the format of the latest ad, even after it has closed; null before SetUp.
engine::UIElement* FullScreenAdView::GetCloseButton() const {
    if (format == engine::AdFormat::AppOpen) {
        return continueButton;
    }
    return closeButton;
}

void FullScreenAdView::Refresh() {
    // Build sets all the element pointers together, so this one test covers the rest.
    if (root == nullptr) {
        return;
    }
    const bool rewarded = format == engine::AdFormat::Rewarded;
    const bool appOpen = format == engine::AdFormat::AppOpen;
    const bool closable = IsCloseShown();
    countdown->SetActive(!appOpen && !closable);
    // Rounded up: with closeAfter 5 and 1.2 s shown, 3.8 s are left and the label reads 4, so it
    // never reads 0 while the button is still held back.
    countdownTMP->SetText(std::to_string(static_cast<int>(std::ceil(GetCloseSecondsLeft()))));
    closeButton->SetActive(!appOpen && closable);
    continueButton->SetActive(appOpen && closable);
    progress->SetActive(rewarded);
    // A watch time of 0 gives a full bar instead of a division by zero; 7.5 s of 30 gives 0.25.
    progressFill->SetFillAmount(watchFor > 0.0f ? std::min(1.0f, shownSeconds / watchFor) : 1.0f);
    const int rewardSeconds = static_cast<int>(std::ceil(GetRewardSecondsLeft()));
    rewardTMP->SetText(earned ? "Reward earned!"
                              : "Reward in " + std::to_string(rewardSeconds) + " s");
}

void FullScreenAdView::Finish() {
    showing = false;
    if (root) {
        root->SetActive(false);
    }
    // The callback is moved out and the state cleared before it runs, so it can call Present at
    // once: showing is already false, and the new ad's callbacks are not wiped afterwards.
    auto onClosed = std::move(outcome.closed);
    outcome = {};
    if (onClosed) {
        onClosed();
    }
}
