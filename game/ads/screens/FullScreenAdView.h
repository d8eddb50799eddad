#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/sdk/AdFormat.h"

namespace engine {
class Image;
class Text;
class UIElement;
}  // namespace engine

// A stand-in full-screen ad over every screen, taking every tap. A countdown runs until its
// close button appears ("Continue to app" on an app-open ad); a rewarded ad shows how long until
// the reward and earns only once it has played to the end, so closing it earlier earns nothing.
// Its clocks run on real time, as the game is paused (time scale 0) under an interstitial.
class FullScreenAdView : public engine::Behaviour {
public:
    struct Outcome {
        // A rewarded ad played to the end (before it is closed).
        std::function<void()> earned;
        // The ad left the screen.
        std::function<void()> closed;
    };

    // Scene set-up: the layer the ad is drawn in, which must cover the whole screen.
    void SetUp(engine::UIElement& layer);

    // Puts the ad (AppOpen, Interstitial or Rewarded) on screen; a new one replaces one still
    // shown, which reports closed first.
    void Present(engine::AdFormat format, float closeAfterSeconds, float watchSeconds,
                 Outcome outcome);
    // The close button (or "Continue to app"): refused while it is not shown.
    bool Close();
    // Takes the ad away without a report, when it ended another way.
    void Dismiss();
    // Shows the reward as earned, without a report, when it was earned another way.
    void MarkEarned();

    bool IsShowing() const { return showing; }
    engine::AdFormat GetFormat() const { return format; }
    bool IsCloseShown() const;
    bool HasEarned() const { return earned; }
    float GetCloseSecondsLeft() const;
    float GetRewardSecondsLeft() const;
    // The close button, or "Continue to app" on an app-open ad.
    engine::UIElement* GetCloseButton() const;

protected:
    void Update() override;

private:
    void Build(engine::UIElement& layer);
    void Refresh();
    void Finish();

    engine::UIElement* root = nullptr;
    engine::Text* headline = nullptr;
    engine::Text* countdownTMP = nullptr;
    engine::Image* countdown = nullptr;
    engine::Image* closeButton = nullptr;
    engine::Image* continueButton = nullptr;
    engine::UIElement* progress = nullptr;
    engine::Image* progressFill = nullptr;
    engine::Text* rewardTMP = nullptr;
    engine::AdFormat format = engine::AdFormat::Interstitial;
    float closeAfter = 0.0f;
    float watchFor = 0.0f;
    Outcome outcome;
    bool showing = false;
    bool earned = false;
    double shownAt = 0.0;
    float shownSeconds = 0.0f;
    engine::ScopedConnection closeConnection;
    engine::ScopedConnection continueConnection;
};
