#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/LifeToken.h"
#include "engine/math/Vector.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Rect2D.h"
#include "game/flow/Powerup.h"
#include "game/tutorial/MessageFeedback.h"

namespace engine {
class Text;
class UIElement;
}  // namespace engine
class OverlayMarkers;
struct TutorialOverlay;
struct TutorialSettings;

// The guided first use of one powerup: the screen darkens, a hole shrinks onto the powerup's
// button and only that button can be pressed; the hole then travels over what the powerup
// changes with a text and an arrow at each stop; for Pass and Swap the player then acts on the
// board through a hole; a closing text follows and the overlay fades. The real rules run
// underneath: the tutorial follows the button and the level controller through their events.
// Each step starts when the animation that ends the step before it completes.
class PowerupTutorial {
public:
    enum class Stage {
        Idle,
        Opening,
        WaitingForButton,
        Explaining,
        WaitingForBoard,
        Closing,
        Done
    };

    void SetUp(TutorialOverlay* overlay, OverlayMarkers* markers, const TutorialSettings* settings,
               engine::LifeWatch owner);

    void Start(Powerup powerup);
    void OnPowerupSelected(Powerup pressed);
    void OnPassCorrectPersonSelection();
    void OnSwapFirstPersonSelected();
    void OnSwapSecondPersonSelected();
    void PowerupErrorListener(Powerup powerup, int code);

    bool IsRunning() const { return stage != Stage::Idle && stage != Stage::Done; }
    Powerup GetPowerup() const { return powerup; }
    Stage GetStage() const { return stage; }
    // The number of the step under way in the powerup's chain (1 at the opening).
    int GetStep() const { return step; }
    // The words of the text box shown last, or empty.
    const std::string& GetShownText() const { return shownText; }
    const MessageFeedback& GetErrorFeedback() const { return errorFeedback; }
    const engine::Vector2& GetDefaultFullUnmaskSize() const { return defaultFullUnmaskSize; }

private:
    using Next = std::function<void()>;
    // Runs `next` when the tween completes, unless the tutorial's owner is gone.
    void Then(engine::TweenHandle handle, Next next);
    void After(float realSeconds, Next next);
    // Texts go beside the box they talk about (panel units), or mid-screen without one; arrows
    // between the box and its text.
    engine::TweenHandle PopInText(int index, std::optional<engine::Rect2D> beside);
    engine::TweenHandle PopInArrow(int index, const engine::Rect2D& target);
    engine::Rect2D HoleBox(int index) const;
    engine::Rect2D BoxAt(const engine::Vector2& screenPoint, const engine::Vector2& size) const;
    void StartHighlight();
    void StopHighlight();
    engine::TweenHandle PopOutText(int index, float delay = 0.0f);
    engine::TweenHandle PopOutArrow(int index, float delay = 0.0f);
    engine::UIElement& Text(int index) const;
    engine::UIElement& Arrow(int index) const;
    engine::UIElement& Hole(int index) const;
    // The instruction text of the Pass step that shows the wrong-colour feedback.
    engine::Text& PassInstruction() const;
    void Enter(int number, Stage now);

    void Opening();
    void CommonSelectionStart(const Next& next);
    void PassChain();
    void SlotsChain();
    void SwapChain();
    void FadeAway();

    TutorialOverlay* overlay = nullptr;
    OverlayMarkers* markers = nullptr;
    const TutorialSettings* settings = nullptr;
    engine::LifeWatch owner;
    Powerup powerup = Powerup::Pass;
    Stage stage = Stage::Idle;
    int step = 0;
    std::string shownText;
    engine::Vector2 defaultFullUnmaskSize{0.0f, 0.0f};
    MessageFeedback errorFeedback;
    std::string defaultPassMessage;
    engine::Vector2 defaultPassMessagePosition{0.0f, 0.0f};
    // The button's breathing highlight and the instruction's wiggle while the press is awaited.
    engine::TweenHandle breatheTween;
    engine::TweenHandle wiggleTween;
    engine::ScopedConnection pressedConnection;
    engine::ScopedConnection boardConnection;
};
