/*
 * Runs the guided steps for one powerup as a chain of callbacks: a tween or timer ends, its
 * callback enters the next step, changes the overlay and starts the next animation. Start leads to
 * Opening, which stops to wait for the button; OnPowerupSelected then picks the powerup's chain,
 * and the chains finish in FadeAway. Where the player must act, the chain pauses on an event
 * subscription and the event's handler resumes it. Step and stage are the shared state that
 * decides whether an event or a late callback still counts. SetUp must come first, since markers
 * and settings are used without a null check.
 */
#include "game/tutorial/PowerupTutorial.h"

#include <algorithm>

#include "engine/tween/Tween.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TapFilter.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIRectTween.h"
#include "game/board/LevelController.h"
#include "game/flow/GameManager.h"
#include "game/tutorial/OverlayMarkers.h"
#include "game/tutorial/OverlayMotion.h"
#include "game/tutorial/TutorialOverlay.h"
#include "game/tutorial/TutorialSettings.h"
#include "game/ui/GameUIManager.h"
#include "game/ui/PowerupButton.h"

namespace {

// Width and height the hole takes at each stop, in the panel units BoxAt also works in.
constexpr engine::Vector2 ButtonHole{350.0f, 210.0f};
constexpr engine::Vector2 PeopleHole{1030.0f, 870.0f};
constexpr engine::Vector2 PassCarHole{680.0f, 420.0f};
constexpr engine::Vector2 SlotsHole{900.0f, 270.0f};
constexpr engine::Vector2 SwapCarHole{830.0f, 420.0f};
constexpr engine::Vector2 SwapPeopleHole{550.0f, 600.0f};
// PopInText and PopInArrow both build on these two lengths: the text leaves room for the arrow
// plus a gap at either end, so changing one moves both.
constexpr float ArrowGap = 20.0f;
constexpr float ArrowLength = 170.0f;

// The markers return 3D vectors, while the hole moves take a 2D screen point, so z is dropped.
engine::Vector2 Flat(const engine::Vector3& p) {
    return {p.x, p.y};
}

// The point of the panel (local units, centre origin) of a screen point.
engine::Vector2 Local(const engine::UIElement& panel, const engine::Vector2& screen) {
    // A failed conversion gives (0, 0), the panel's centre, and the step carries on from there.
    return panel.ScreenToLocalPoint(screen).value_or(engine::Vector2(0.0f));
}

// The hole's box in the panel's local units.
engine::Rect2D LocalBox(const engine::UIElement& panel, const engine::UIElement& hole) {
    // Opposite corners are converted one by one and subtracted, so the size comes out in panel
    // units even when the panel is scaled against the screen.
    const engine::Rect2D screen = hole.ScreenBounds();
    const engine::Vector2 lo = Local(panel, {screen.x, screen.y});
    const engine::Vector2 hi = Local(panel, {screen.x + screen.width, screen.y + screen.height});
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Above the hole when there is more room above it, else below; held inside the panel.
bool PlaceAbove(const engine::Rect2D& panel, const engine::Rect2D& hole) {
    // y grows upwards. For a panel from -960 to 960 and a hole from 200 to 600, 360 is free above
    // and 1160 below, so the answer is below. A tie goes above.
    const float above = (panel.y + panel.height) - (hole.y + hole.height);
    const float below = hole.y - panel.y;
    return above >= below;
}

}  // namespace

void PowerupTutorial::SetUp(TutorialOverlay* parts, OverlayMarkers* places,
                            const TutorialSettings* tuning, engine::LifeWatch life) {
    overlay = parts;
    markers = places;
    settings = tuning;
    owner = std::move(life);
}

void PowerupTutorial::Then(engine::TweenHandle handle, Next next) {
    // An inactive handle has no completion left to wait for, so the next step runs at once, before
    // Then returns.
    if (!handle.IsActive()) {
        next();
        return;
    }
    // The callback holds its own copy of the life watch and asks it before touching the step,
    // whose lambda captures `this`; with the owner gone the chain just ends.
    handle.OnComplete([life = owner, next = std::move(next)] {
        if (life.Alive()) {
            next();
        }
    });
}

void PowerupTutorial::After(float realSeconds, Next next) {
    // Callers may pass a hold less 0.2 seconds, so a hold of 0.1 would give -0.1; it is raised to
    // zero and the step still follows.
    engine::Tween::DelayedCall(owner, std::max(realSeconds, 0.0f), std::move(next),
                               engine::TimeKind::Real);
}

// Texts are stored per powerup, so the same index means another text once `powerup` changes. The
// index isn't checked here.
engine::UIElement& PowerupTutorial::Text(int index) const {
    return *overlay->texts[static_cast<std::size_t>(powerup)][static_cast<std::size_t>(index)];
}

engine::UIElement& PowerupTutorial::Arrow(int index) const {
    return *overlay->arrows[static_cast<std::size_t>(powerup)][static_cast<std::size_t>(index)];
}

engine::UIElement& PowerupTutorial::Hole(int index) const {
    return *overlay->unmaskRectTransforms[static_cast<std::size_t>(index)];
}

// Numbers belong to one powerup's chain: step 10 waits for the board in Swap, explains in Pass and
// closes in Slots. Handlers therefore test the powerup along with the step or stage.
void PowerupTutorial::Enter(int number, Stage now) {
    step = number;
    stage = now;
}

engine::Rect2D PowerupTutorial::HoleBox(int index) const {
    return LocalBox(*overlay->tutorialPanel, Hole(index));
}

// The box a hole of this size will have once it is centred on the screen point. It lets an arrow
// be placed before the hole has arrived; the size is taken as panel units and not converted.
engine::Rect2D PowerupTutorial::BoxAt(const engine::Vector2& screenPoint,
                                      const engine::Vector2& size) const {
    const engine::Vector2 centre = Local(*overlay->tutorialPanel, screenPoint);
    return {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
}

// Places the text on the roomier side of the box, far enough off for the arrow to fit between.
// With a text box 200 high, half is 106 and reach 316: above a hole whose top is at 100 the text
// centres on 416 and its lower edge is at 316, while the arrow spans 120 to 290.
engine::TweenHandle PowerupTutorial::PopInText(int index, std::optional<engine::Rect2D> beside) {
    engine::UIElement& box = Text(index);
    const engine::Rect2D area = overlay->tutorialPanel->rect();
    engine::Vector2 at(0.0f, 0.0f);
    if (beside) {
        const float half = TutorialOverlay::TextBoxSize.y * 0.5f + 6.0f;
        const float reach = ArrowGap * 2.0f + ArrowLength + half;
        at.y = PlaceAbove(area, *beside) ? beside->y + beside->height + reach : beside->y - reach;
        // Keeps the whole text in the panel, even if it then comes closer to the arrow. The clamp
        // needs a panel at least twice `half` high.
        at.y = std::clamp(at.y, area.y + half, area.y + area.height - half);
    }
    box.SetAnchoredPosition(at);
    // Recorded as the pop-in starts, so GetShownText already gives these words while the box is
    // still growing.
    shownText =
        overlay->textLabels[static_cast<std::size_t>(powerup)][static_cast<std::size_t>(index)]
            ->text();
    return OverlayMotion::PopIn(box, settings->messageTweenDuration);
}

// Uses the same side test as PopInText, so an arrow and a text given the same box land on the same
// side of it.
engine::TweenHandle PowerupTutorial::PopInArrow(int index, const engine::Rect2D& target) {
    engine::UIElement& arrow = Arrow(index);
    const engine::Rect2D area = overlay->tutorialPanel->rect();
    const bool above = PlaceAbove(area, target);
    // Centred on the target but kept 80 units from the panel's sides: in a panel from -540 to 540,
    // a target centred on -520 gets its arrow at -460.
    const float x =
        std::clamp(target.x + target.width * 0.5f, area.x + 80.0f, area.x + area.width - 80.0f);
    const float y = above ? target.y + target.height + ArrowGap + ArrowLength * 0.5f
                          : target.y - ArrowGap - ArrowLength * 0.5f;
    arrow.SetAnchoredPosition({x, y});
    // Turned half round when it sits below the target, so the same end of the arrow faces the hole
    // from either side.
    arrow.SetLocalEulerAngles({0.0f, 0.0f, above ? 0.0f : 180.0f});
    return OverlayMotion::PopIn(arrow, settings->arrowTweenDuration);
}

void PowerupTutorial::StartHighlight() {
    engine::UIElement& arrow = Arrow(0);
    // Loops without end, so it runs until StopHighlight kills it.
    breatheTween = engine::UIRectTween::Scale(arrow, {1.12f, 1.12f, 1.0f}, 0.6f)
                       .SetEase(engine::Ease::InOutSine)
                       .SetLoops(-1, engine::LoopType::Yoyo);
}

void PowerupTutorial::StopHighlight() {
    // Both tweens are killed before the resets, as a live one would write over them. The resets
    // are needed because a kill can leave the arrow part-scaled and the text tilted.
    breatheTween.Kill();
    wiggleTween.Kill();
    Arrow(0).SetLocalScale({1.0f, 1.0f, 1.0f});
    Text(1).SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
}

engine::TweenHandle PowerupTutorial::PopOutText(int index, float delay) {
    return OverlayMotion::PopOut(Text(index), settings->messageTweenDuration, delay);
}

engine::TweenHandle PowerupTutorial::PopOutArrow(int index, float delay) {
    return OverlayMotion::PopOut(Arrow(index), settings->arrowTweenDuration, delay);
}

void PowerupTutorial::Start(Powerup chosen) {
    // Accepted from Idle or Done; a call during a run is ignored, so two chains can't share the
    // overlay.
    if (!overlay || !overlay->IsBuilt() || IsRunning()) {
        return;
    }
    powerup = chosen;
    shownText.clear();
    overlay->reloadButtonPanel->SetActive(true);
    Opening();
}

void PowerupTutorial::Opening() {
    Enter(1, Stage::Opening);
    overlay->tutorialPanel->SetActive(true);
    overlay->unmasksPanel->SetActive(true);
    overlay->borderPanel->SetActive(true);
    overlay->messageBox->SetActive(false);
    overlay->pointerParent->SetActive(false);
    engine::UIElement& hole = Hole(0);
    // Stretched over its parent and 20 units past every edge, so the hole starts out larger than
    // the screen and its rim is out of sight.
    hole.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    hole.SetOffsetMin({-20.0f, -20.0f});
    hole.SetOffsetMax({20.0f, 20.0f});
    hole.SetActive(true);
    Hole(1).SetActive(false);
    overlay->unmasksRaycastFilter->ClearTarget();
    engine::AlphaGroup* group = overlay->tutorialCanvasGroup;
    // Fades from the current alpha to 1 in one second. The tween watches the panel's life, and its
    // lambdas hold the group rather than `this`.
    engine::TweenHandle fade = engine::Tween::To<float>(
        overlay->tutorialPanel->Watch(), [group] { return group->alpha(); },
        [group](const float& a) { group->SetAlpha(a); }, 1.0f, 1.0f);
    Then(fade, [this] {
        Enter(2, Stage::Opening);
        overlay->congratulationText->SetText(
            settings->headlines[static_cast<std::size_t>(powerup)]);
        Then(OverlayMotion::PopIn(*overlay->congratulationMessage, settings->messageTweenDuration),
             [this] {
                 Enter(3, Stage::Opening);
                 Then(PopInText(0, std::nullopt), [this] {
                     Enter(4, Stage::Opening);
                     engine::UIElement& hole = Hole(0);
                     // Measured before the first move shrinks the hole, because HoleReturn later
                     // needs this size. With a 1080 by 1920 parent it is 1120 by 1960.
                     defaultFullUnmaskSize = hole.rect().size();
                     // Stays at (0, 0) if the UI manager, the button or its element is missing;
                     // the chain goes on with that point.
                     engine::Vector2 button{0.0f, 0.0f};
                     if (GameUIManager* ui = GameManager::Instance()->GetGameUIManager()) {
                         if (PowerupButton* pressed = ui->GetPowerupButton(powerup);
                             pressed && pressed->GetButtonElement()) {
                             button = pressed->GetButtonElement()->ScreenCenter();
                         }
                     }
                     // The arrow pops in while the hole is still travelling, when HoleBox would
                     // give the box on its way, so the final box is worked out with BoxAt.
                     PopInArrow(0, BoxAt(button, ButtonHole));
                     Then(OverlayMotion::HoleMove(hole, button, ButtonHole,
                                                  settings->maskTransitionDuration),
                          [this] {
                              Enter(5, Stage::WaitingForButton);
                              StartHighlight();
                              Then(PopInText(1, HoleBox(0)), [this] {
                                  // The button can be pressed while this text is still popping in.
                                  // StopHighlight has then already run, and a wiggle started now
                                  // would loop with nothing left to kill it.
                                  if (stage != Stage::WaitingForButton) {
                                      return;
                                  }
                                  engine::ShakeSettings wiggle;
                                  wiggle.strength = {0.0f, 0.0f, 4.0f};
                                  wiggle.vibrato = 8.0f;
                                  engine::UIElement* text = &Text(1);
                                  // Shakes about z alone and repeats without end. It is linked to
                                  // the text's life because its lambdas hold a bare pointer to
                                  // that element.
                                  wiggleTween = engine::Tween::ShakeRotation(
                                                    [text] { return text->localRotation(); },
                                                    [text](const engine::Quaternion& q) {
                                                        text->SetLocalRotation(q);
                                                    },
                                                    1.0f, wiggle)
                                                    .SetLink(text->Watch())
                                                    .SetLoops(-1);
                              });
                              // Only the powerup's own button can be pressed from now on.
                              pressedConnection = PowerupButton::OnPowerupPressed.Subscribe(
                                  owner, [this](Powerup pressed) { OnPowerupSelected(pressed); });
                              // Set after the subscription, so a press through the hole finds its
                              // handler in place.
                              overlay->unmasksRaycastFilter->SetTarget(Hole(0));
                          });
                 });
             });
    });
}

void PowerupTutorial::OnPowerupSelected(Powerup pressed) {
    // Other powerups' presses are dropped, and so is a second press: the first one has already
    // moved the stage to Explaining.
    if (pressed != powerup || stage != Stage::WaitingForButton) {
        return;
    }
    switch (powerup) {
        case Powerup::Pass:
            CommonSelectionStart([this] { PassChain(); });
            break;
        case Powerup::Slots:
            CommonSelectionStart([this] { SlotsChain(); });
            break;
        case Powerup::Swap:
            CommonSelectionStart([this] { SwapChain(); });
            break;
    }
}

// Clears away the opening and then runs the powerup's own chain. The stage changes here, before
// any animation ends, which is what shuts out further presses and the late wiggle.
void PowerupTutorial::CommonSelectionStart(const Next& next) {
    pressedConnection.Disconnect();
    StopHighlight();
    overlay->unmasksRaycastFilter->ClearTarget();
    Enter(6, Stage::Explaining);
    OverlayMotion::PopOut(*overlay->congratulationMessage, settings->messageTweenDuration);
    overlay->congratulationMessage->SetActive(false);
    PopOutArrow(0);
    PopOutText(0);
    // The pop-outs run side by side, and the chain waits for the instruction's alone.
    Then(PopOutText(1), next);
}

// Hole 0 visits the people area, then the vehicle, and stays there; hole 1 then opens over the
// people area for the player's pick. The durations are captured by value because the lambdas run
// after this function has returned.
void PowerupTutorial::PassChain() {
    const float hold = settings->stepHoldDuration;
    const float move = settings->maskTransitionDuration;
    Then(OverlayMotion::HoleMove(Hole(0), Flat(markers->GetPeopleAreaMidPosition()), PeopleHole,
                                 move),
         [this, hold, move] {
             Enter(7, Stage::Explaining);
             // The move has ended by now, so HoleBox gives the hole's resting place.
             PopInArrow(1, HoleBox(0));
             Then(PopInText(2, HoleBox(0)), [this, hold, move] {
                 Enter(8, Stage::Explaining);
                 // The reading time is the pop-out's delay: with a hold of 2 seconds and a message
                 // tween of 0.5, step 8 lasts 2.5 seconds. The arrow gets the same delay, so both
                 // start to leave together.
                 PopOutArrow(1, hold);
                 Then(PopOutText(2, hold), [this, move] {
                     Enter(9, Stage::Explaining);
                     Then(OverlayMotion::HoleMove(Hole(0), Flat(markers->GetVehiclePosition(false)),
                                                  PassCarHole, move),
                          [this, move] {
                              Enter(10, Stage::Explaining);
                              PopInArrow(2, HoleBox(0));
                              Then(PopInText(3, HoleBox(0)), [this, move] {
                                  Enter(11, Stage::Explaining);
                                  PopOutArrow(2, settings->stepHoldDuration);
                                  Then(PopOutText(3, settings->stepHoldDuration), [this, move] {
                                      Enter(12, Stage::Explaining);
                                      // Placed and shrunk to nothing before it is activated, so it
                                      // grows out of the middle of the people area and isn't seen
                                      // at an earlier size.
                                      engine::UIElement& hole = Hole(1);
                                      hole.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
                                      hole.SetPosition(markers->GetPeopleAreaMidPosition());
                                      hole.SetSizeWithCurrentAnchors({0.0f, 0.0f});
                                      hole.SetActive(true);
                                      engine::UIRectTween::Width(hole, PeopleHole.x, move)
                                          .SetEase(engine::Ease::OutSine);
                                      // Width and height share duration and ease, so waiting for
                                      // the height is enough.
                                      Then(engine::UIRectTween::Height(hole, PeopleHole.y, move)
                                               .SetEase(engine::Ease::OutSine),
                                           [this] {
                                               Enter(13, Stage::WaitingForBoard);
                                               // Hole 1 becomes the filter's target; hole 0 still
                                               // shows the car but isn't where the pick is made.
                                               overlay->unmasksRaycastFilter->SetTarget(Hole(1));
                                               PopInText(4, std::nullopt);
                                               // Under the board, clear of both holes: the car's
                                               // stays open.
                                               const engine::Rect2D area =
                                                   overlay->tutorialPanel->rect();
                                               // Has to follow PopInText, which has just put the
                                               // text mid-screen. With the panel's bottom at -960
                                               // and a text box 200 high, y is -820, leaving 40
                                               // units under the box.
                                               Text(4).SetAnchoredPosition(
                                                   {0.0f,
                                                    area.y + TutorialOverlay::TextBoxSize.y * 0.5f +
                                                        40.0f});

                                               // Kept as the label's resting place, which the error
                                               // feedback is given to work from.
                                               defaultPassMessagePosition =
                                                   PassInstruction().anchoredPosition();
                                               boardConnection =
                                                   LevelController::OnPassCorrectPersonSelected
                                                       .Subscribe(owner, [this] {
                                                           OnPassCorrectPersonSelection();
                                                       });
                                           });
                                  });
                              });
                          });
                 });
             });
         });
}

// Resumes the Pass chain once the right person is picked. Leaving WaitingForBoard makes a repeated
// event return early and also stops PowerupErrorListener from showing new errors.
void PowerupTutorial::OnPassCorrectPersonSelection() {
    if (powerup != Powerup::Pass || stage != Stage::WaitingForBoard) {
        return;
    }
    boardConnection.Disconnect();
    overlay->unmasksRaycastFilter->ClearTarget();
    Enter(14, Stage::Closing);
    // Recorded at the pick itself, so completion doesn't depend on the closing texts playing to
    // the end.
    GameManager::Instance()->SetTutorialComplete(Powerup::Pass);
    // The saved message is empty until an error has been shown, and errorFeedback is set up in
    // that same listener, so without an error there is nothing to cut short.
    if (!defaultPassMessage.empty()) {
        errorFeedback.CutShort(defaultPassMessage, defaultPassMessagePosition);
    }
    // Runs beside the text chain below and hides the reload panel at its end; the step numbers
    // follow the text chain.
    Then(
        OverlayMotion::HoleReturn(Hole(1), defaultFullUnmaskSize, settings->maskTransitionDuration),
        [this] { overlay->reloadButtonPanel->SetActive(false); });
    Then(PopOutText(4), [this] {
        Enter(15, Stage::Closing);
        Then(PopInText(5, std::nullopt), [this] {
            Enter(16, Stage::Closing);
            After(settings->stepHoldDuration, [this] {
                // Text 6 takes over from text 5 without a pop-in, so position, scale, activation
                // and shownText are set by hand. It is activated before text 5 is hidden, leaving
                // no gap between them.
                Text(6).SetAnchoredPosition({0.0f, 0.0f});
                Text(6).SetLocalScale({1.0f, 1.0f, 1.0f});
                Text(6).SetActive(true);
                shownText = overlay->textLabels[static_cast<std::size_t>(powerup)][6]->text();
                Text(5).SetActive(false);
                Enter(17, Stage::Closing);
                // Slightly shorter than the hold before it: 2 seconds gives 1.8. After raises a
                // negative result to zero.
                After(settings->stepHoldDuration - 0.2f, [this] {
                    overlay->unmasksPanel->SetActive(false);
                    Then(PopOutText(6), [this] { FadeAway(); });
                });
            });
        });
    });
}

void PowerupTutorial::PowerupErrorListener(Powerup failed, int /*code*/) {
    // The order of the tests matters: Text(4) goes through `overlay` and the current powerup's
    // row, so it is reached after both have been checked.
    if (failed != Powerup::Pass || powerup != Powerup::Pass || !overlay || !overlay->IsBuilt() ||
        !Text(4).activeInHierarchy() || stage != Stage::WaitingForBoard) {
        return;
    }
    engine::Text& label = PassInstruction();
    errorFeedback.SetUp(&label, settings);
    // Feedback still playing is cut short before the label is read. During a second error in quick
    // succession the label may hold the error words, and saving those would lose the instruction.
    errorFeedback.CutShort(defaultPassMessage, defaultPassMessagePosition);
    defaultPassMessage = label.text();
    defaultPassMessagePosition = label.anchoredPosition();
    label.SetText(settings->passErrorMessage);
    shownText = settings->passErrorMessage;
    // The callback hands back the saved instruction and sets shownText to it in the same moment,
    // so GetShownText follows the label.
    errorFeedback.Play(engine::Color(1.0f, 0.0f, 0.0f, 1.0f), defaultPassMessagePosition, [this] {
        shownText = defaultPassMessage;
        return defaultPassMessage;
    });
}

// Names Pass outright instead of the current powerup, so it gives the same label whichever
// tutorial is chosen.
engine::Text& PowerupTutorial::PassInstruction() const {
    return *overlay->textLabels[static_cast<std::size_t>(Powerup::Pass)][4];
}

// The one chain with no board action: after the button press it plays to its end on timers and
// tweens alone.
void PowerupTutorial::SlotsChain() {
    const float move = settings->maskTransitionDuration;
    Then(
        OverlayMotion::HoleMove(Hole(0), Flat(markers->GetWaitingSlotsPosition()), SlotsHole, move),
        [this, move] {
            Enter(7, Stage::Explaining);
            PopInArrow(1, HoleBox(0));
            Then(PopInText(2, HoleBox(0)), [this, move] {
                Enter(8, Stage::Explaining);
                PopOutArrow(1, settings->stepHoldDuration);
                Then(PopOutText(2, settings->stepHoldDuration), [this, move] {
                    Enter(9, Stage::Explaining);
                    // The hole stays on the slots for another hold after the text has gone, then
                    // opens out: with a hold of 2 seconds and a move of 0.5, step 9 takes 2.5.
                    Then(OverlayMotion::HoleReturn(Hole(0), defaultFullUnmaskSize, move,
                                                   settings->stepHoldDuration),
                         [this] {
                             Enter(10, Stage::Closing);
                             overlay->reloadButtonPanel->SetActive(false);
                             GameManager::Instance()->SetTutorialComplete(Powerup::Slots);
                             Then(PopInText(3, std::nullopt), [this] {
                                 Enter(11, Stage::Closing);
                                 // The pop-out below waits one more hold as its delay, so with a
                                 // hold of 2 seconds the text stands for 2.4 and then 2 more
                                 // before it shrinks.
                                 After(settings->stepHoldDuration + 0.4f, [this] {
                                     Enter(12, Stage::Closing);
                                     overlay->unmasksPanel->SetActive(false);
                                     Then(PopOutText(3, settings->stepHoldDuration),
                                          [this] { FadeAway(); });
                                 });
                             });
                         });
                });
            });
        });
}

// Uses hole 0 throughout: first over the vehicle, then over the people area, where it stays for
// both picks.
void PowerupTutorial::SwapChain() {
    const float move = settings->maskTransitionDuration;
    Then(OverlayMotion::HoleMove(Hole(0), Flat(markers->GetVehiclePosition(true)), SwapCarHole,
                                 move),
         [this, move] {
             Enter(7, Stage::Explaining);
             PopInArrow(1, HoleBox(0));
             Then(PopInText(2, HoleBox(0)), [this, move] {
                 Enter(8, Stage::Explaining);
                 PopOutArrow(1, settings->stepHoldDuration);
                 Then(PopOutText(2, settings->stepHoldDuration), [this, move] {
                     Enter(9, Stage::Explaining);
                     Then(
                         OverlayMotion::HoleMove(Hole(0), Flat(markers->GetPeopleAreaMidPosition()),
                                                 SwapPeopleHole, move),
                         [this] {
                             Enter(10, Stage::WaitingForBoard);
                             PopInArrow(2, HoleBox(0));
                             // Subscribed as the text starts to pop in, so a pick reported before
                             // the text has settled still counts.
                             boardConnection =
                                 LevelController::OnSwapFirstPersonSelection.Subscribe(
                                     owner, [this] { OnSwapFirstPersonSelected(); });
                             Then(PopInText(3, HoleBox(0)), [this] {
                                 // If the first pick came during the pop-in, its handler has
                                 // cleared the target and moved to step 11; setting it here would
                                 // undo that.
                                 if (step == 10) {
                                     overlay->unmasksRaycastFilter->SetTarget(Hole(0));
                                 }
                             });
                         });
                 });
             });
         });
}

void PowerupTutorial::OnSwapFirstPersonSelected() {
    // Tests the step because steps 10 and 12 share the WaitingForBoard stage, and the stage
    // couldn't tell the first pick from the second.
    if (powerup != Powerup::Swap || step != 10) {
        return;
    }
    boardConnection.Disconnect();
    overlay->unmasksRaycastFilter->ClearTarget();
    Enter(11, Stage::Explaining);
    PopOutArrow(2);
    Then(PopOutText(3), [this] {
        Enter(12, Stage::WaitingForBoard);
        // The hole hasn't moved since the first pick, so arrow 3 and text 4 are placed around the
        // same box.
        PopInArrow(3, HoleBox(0));
        // The one board connection is reused. Between the first pick and this line it is
        // disconnected, so picks reported during step 11 don't advance the tutorial.
        boardConnection = LevelController::OnSwapSecondPersonSelection.Subscribe(
            owner, [this] { OnSwapSecondPersonSelected(); });
        Then(PopInText(4, HoleBox(0)), [this] {
            // Same guard as for the first pick: a second pick made during the pop-in has already
            // gone on to step 13.
            if (step == 12) {
                overlay->unmasksRaycastFilter->SetTarget(Hole(0));
            }
        });
    });
}

void PowerupTutorial::OnSwapSecondPersonSelected() {
    if (powerup != Powerup::Swap || step != 12) {
        return;
    }
    boardConnection.Disconnect();
    overlay->unmasksRaycastFilter->ClearTarget();
    Enter(13, Stage::Closing);
    PopOutArrow(3);
    // Widens the hole while the text chain below carries the steps; its end just hides the reload
    // panel.
    Then(
        OverlayMotion::HoleReturn(Hole(0), defaultFullUnmaskSize, settings->maskTransitionDuration),
        [this] { overlay->reloadButtonPanel->SetActive(false); });
    Then(PopOutText(4), [this] {
        Enter(14, Stage::Closing);
        Then(PopInText(5, std::nullopt), [this] {
            Enter(15, Stage::Closing);
            // Recorded once the closing text is in, later than in Pass, which records at the pick.
            GameManager::Instance()->SetTutorialComplete(Powerup::Swap);
            After(settings->stepHoldDuration, [this] {
                Text(6).SetAnchoredPosition({0.0f, 0.0f});
                Text(6).SetLocalScale({1.0f, 1.0f, 1.0f});
                Text(6).SetActive(true);
                shownText = overlay->textLabels[static_cast<std::size_t>(powerup)][6]->text();
                Text(5).SetActive(false);
                Enter(16, Stage::Closing);
                After(settings->stepHoldDuration - 0.2f, [this] {
                    overlay->unmasksPanel->SetActive(false);
                    Then(PopOutText(6), [this] { FadeAway(); });
                });
            });
        });
    });
}

void PowerupTutorial::FadeAway() {
    // Continues each chain's count: Slots arrives from step 12, Pass from 17 and Swap from 16.
    Enter(powerup == Powerup::Slots ? 13 : powerup == Powerup::Pass ? 18 : 17, Stage::Closing);
    engine::AlphaGroup* group = overlay->tutorialCanvasGroup;
    engine::TweenHandle fade = engine::Tween::To<float>(
        overlay->tutorialPanel->Watch(), [group] { return group->alpha(); },
        [group](const float& a) { group->SetAlpha(a); }, 0.0f, 1.0f);
    Then(fade, [this] {
        // The stage stays Closing until the panel is hidden, so IsRunning holds through the fade
        // and Start is refused until then. The step keeps its last number.
        overlay->tutorialPanel->SetActive(false);
        stage = Stage::Done;
    });
}
