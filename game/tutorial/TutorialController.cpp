/*
 * Runs the first level's hand-and-message tutorial and passes powerup tutorials on to their own
 * helper. Start builds the overlay and hands its pieces to the helpers; StartTutorial then takes
 * the passenger list and begins listening for step events. A correct step moves the hand to the
 * passenger now heading the list, and both correct and wrong steps swap the message and play a
 * coloured feedback, with lastMessage holding the instruction to be shown again afterwards. The
 * completing step stores the result and runs a timed chain of closing words. Without an interface
 * layer the stages still advance, with nothing drawn.
 */
#include "game/tutorial/TutorialController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIRectTween.h"
#include "game/board/LevelController.h"
#include "game/board/Person.h"
#include "game/flow/GameManager.h"
#include "game/tutorial/OverlayMotion.h"

namespace {
// Just above a standing passenger's head when its figure has no hit box to measure.
const engine::Vector3 HeadOffset{0.0f, 1.35f, 0.0f};

// The point the fingertip touches: a little above the top of the figure.
engine::Vector3 AboveHead(const Person& person) {
    // Centre plus half the height is the top of the box, and 0.05 more keeps the fingertip just
    // clear of it: a centre at y 0.7 with a half-height of 0.6 gives 1.35.
    if (const engine::BoxCollider* box = person.GetHitBox()) {
        return box->WorldCenter() + engine::Vector3(0.0f, box->WorldHalfExtents().y + 0.05f, 0.0f);
    }
    return person.transform().position() + HeadOffset;
}
const engine::Color Green(0.0f, 1.0f, 0.0f, 1.0f);
const engine::Color Red(1.0f, 0.0f, 0.0f, 1.0f);
// Lets GetTutorialPersons return a reference even before a tutorial has supplied a list.
const std::vector<engine::Ref<Person>> NoPersons;
}  // namespace

// Must run before Start, which builds the overlay only if the layer is already set. The reload
// callback may be empty; the button then does nothing.
void TutorialController::SetUp(engine::UIElement* overlayLayer, engine::Camera* camera,
                               std::function<void()> reload) {
    layer = overlayLayer;
    mainCam = camera;
    reloadLevel = std::move(reload);
}

void TutorialController::Start() {
    if (layer) {
        // Build comes first because the hand, the message label and the reload button used below
        // exist only after it. It also copies the first instruction and the powerup texts into
        // their labels, so settings replaced later do not change those.
        overlay.Build(*layer, settings);
        handAnimator.SetHand(overlay.hand);
        feedback.SetUp(overlay.messageTMP, &settings);
        reloadConnection = overlay.reloadButton->button()->OnClick.Subscribe(Watch(), [this] {
            if (reloadLevel) {
                reloadLevel();
            }
        });
    } else {
        engine::Log::Warning("Tutorial controller has no interface layer; no overlay is drawn");
    }
    markers.SetUp(&overlay, mainCam.get());
    powerupTutorial.SetUp(&overlay, &markers, &settings, Watch());
    // Reported last, once the overlay, the markers and the powerup tutorial are all wired.
    GameManager::Instance()->SetTutorialControllerUp(this);
}

void TutorialController::OnEnable() {
    errorConnection = LevelController::OnPowerupError.Subscribe(
        Watch(), [this](Powerup powerup, int code) { PowerupErrorListener(powerup, code); });
}

// Drops both event sources. OnEnable restores only the powerup errors; step events come back with
// the next StartTutorial for a mode.
void TutorialController::OnDisable() {
    errorConnection.Disconnect();
    stepConnection.Disconnect();
}

const std::vector<engine::Ref<Person>>& TutorialController::GetTutorialPersons() const {
    return tutorialPersons ? *tutorialPersons : NoPersons;
}

// A running powerup tutorial takes precedence over the first level's box. The box counts only
// while it is active in the hierarchy, so its prepared text is not reported before it appears.
std::string TutorialController::GetShownMessage() const {
    if (powerupTutorial.IsRunning()) {
        return powerupTutorial.GetShownText();
    }
    if (mode == TutorialMode::Level01 && overlay.messageTMP &&
        overlay.messageBox->activeInHierarchy()) {
        return overlay.messageTMP->text();
    }
    return {};
}

void TutorialController::StartTutorial(TutorialMode chosen) {
    tutorialPersons = &GameManager::Instance()->GetTutorialPersons();
    // Turns the game manager's own list around in place, so its last passenger becomes index 0,
    // the one the hand points at. Calling this twice on the same list would restore the old order.
    std::reverse(tutorialPersons->begin(), tutorialPersons->end());
    if (overlay.IsBuilt()) {
        overlay.reloadButtonPanel->SetActive(true);
    }
    // Connected before the opening starts, so taps made while the panel is still fading in are
    // answered too.
    stepConnection = LevelController::OnTutorialStep.Subscribe(
        Watch(), [this](TutorialStepType type, int code) { TutorialStepListener(type, code); });
    mode = chosen;
    if (chosen == TutorialMode::Level01) {
        HandleFirstLevelTutorial();
    }
}

// Leaves mode, stage and the passenger list alone. Start must have run, since it gives the helper
// its overlay, markers and settings.
void TutorialController::StartTutorial(Powerup powerup) {
    powerupTutorial.Start(powerup);
}

void TutorialController::HandleFirstLevelTutorial() {
    stage = Stage::Opening;
    // With nothing to fade or pop in, the stage goes straight to Pointing and no hand is shown.
    if (!overlay.IsBuilt()) {
        stage = Stage::Pointing;
        return;
    }
    overlay.tutorialPanel->SetActive(true);
    overlay.borderPanel->SetActive(true);
    // The dark layer would take the taps meant for the board, so the first level runs with it off.
    overlay.unmasksPanel->SetActive(false);
    engine::AlphaGroup* group = overlay.tutorialCanvasGroup;
    fadeTween = engine::Tween::To<float>(
        Watch(), [group] { return group->alpha(); },
        [group](const float& a) { group->SetAlpha(a); }, 1.0f, 1.0f);
    fadeTween.OnComplete([this] {
        StopTapAnimation();
        // Remembers the instruction and the label's resting place before any hand movement; the
        // feedback calls receive both so they can return the label to this state.
        lastMessage = overlay.messageTMP->text();
        lastMessagePosition = overlay.messageTMP->anchoredPosition();
        // The box pops in only after the one-second fade, and the hand follows only after the pop.
        // The pop is not started with this controller's Watch(), so its callback checks that the
        // controller still lives.
        OverlayMotion::PopIn(*overlay.messageBox, settings.messageTweenDuration)
            .OnComplete([this, life = Watch()] {
                if (life.Alive()) {
                    PointAtFirstPerson();
                }
            });
    });
}

void TutorialController::PointAtFirstPerson() {
    engine::Vector3 point(0.0f);
    bool sameAsLast = false;
    if (GetTutorialPersonPosition(point, sameAsLast, 0) && !sameAsLast) {
        JumpTo(point, settings.tapFirstJumpStrength);
    }
    // The level may have been completed during the opening, which already set Closing; only an
    // untouched Opening moves on to Pointing.
    if (stage == Stage::Opening) {
        stage = Stage::Pointing;
    }
}

// Not a pure query: a successful call records the passenger in lastPerson, so asking again for the
// same one sets sameAsLast. A bad index, an empty reference or an unbuilt overlay leaves
// lastPerson as it was.
bool TutorialController::GetTutorialPersonPosition(engine::Vector3& position, bool& sameAsLast,
                                                   int personIndex) {
    const std::vector<engine::Ref<Person>>& persons = GetTutorialPersons();
    if (personIndex < 0 || personIndex >= static_cast<int>(persons.size()) || !overlay.IsBuilt() ||
        !persons[static_cast<std::size_t>(personIndex)]) {
        position = OverlayMarkers::OffScreen;
        sameAsLast = false;
        return false;
    }
    Person* person = persons[static_cast<std::size_t>(personIndex)].get();
    position = markers.Place(*overlay.tutorialPersonPosition, AboveHead(*person));
    sameAsLast = lastPerson && lastPerson.get() == person;
    lastPerson = person;
    return true;
}

// One arc from where the hand is to the point; it starts tapping when it lands.
void TutorialController::JumpTo(const engine::Vector3& point, float strength) {
    engine::UIElement* pointer = overlay.pointerParent;
    // A hidden hand has no useful starting place, so it enters from above the target by twice the
    // jump strength: 320 for the first jump's default 160.
    if (!pointer->activeSelf()) {
        pointer->SetPosition(point + engine::Vector3(0.0f, strength * 2.0f, 0.0f));
    }
    pointer->SetActive(true);
    const engine::Vector3 from = pointer->position();
    // Strength is in canvas units and positions are in scaled ones: 160 at a scale factor of 0.5
    // lifts the hand by 80.
    const float lift = strength * pointer->canvas().scaleFactor();
    jumpTween.Kill();
    jumpTween = engine::Tween::FromTo<float>(
                    pointer->Watch(),
                    [pointer, from, point, lift](const float& t) {
                        // A straight line plus a parabola: 4t(1 - t) is 0 at both ends and 1 at t
                        // = 0.5, so the hand peaks exactly lift above the line's middle and lands
                        // on the point.
                        const engine::Vector3 along = from + (point - from) * t;
                        pointer->SetPosition(
                            along + engine::Vector3(0.0f, lift * 4.0f * t * (1.0f - t), 0.0f));
                    },
                    0.0f, 1.0f, settings.tapJumpDuration)
                    .SetEase(engine::Ease::Linear);
    // The tween is tied to the pointer's life, not the controller's, hence the separate check
    // before touching members.
    jumpTween.OnComplete([this, life = Watch()] {
        if (life.Alive()) {
            StartTapAnimation();
        }
    });
}

void TutorialController::AnimateTap() {
    handAnimator.SetTrigger(HandAnimator::TapTrigger);
}

void TutorialController::StartTapAnimation() {
    tapRoutine = StartRoutine(RepeatedTap(settings.tapRepeatSeconds));
}

void TutorialController::StopTapAnimation() {
    if (tapRoutine.Running()) {
        StopRoutine(tapRoutine);
    }
    tapRoutine = {};
}

// Taps at once and then after every pause, at 0, 2, 4 seconds with the default. It has no end of
// its own and runs until StopTapAnimation stops it through tapRoutine.
engine::Routine TutorialController::RepeatedTap(float time) {
    while (true) {
        AnimateTap();
        co_await engine::Seconds(time);
    }
}

void TutorialController::TutorialStepListener(TutorialStepType type, int code) {
    switch (type) {
        case TutorialStepType::Correct:
            HandleCorrect();
            break;
        case TutorialStepType::Incorrect:
            HandleIncorrect(code);
            break;
        case TutorialStepType::Complete:
            HandleComplete();
            break;
    }
}

void TutorialController::HandleCorrect() {
    StopTapAnimation();
    engine::Vector3 point(0.0f);
    bool sameAsLast = false;
    // The list is read live through the stored pointer, so index 0 is whoever heads it now. The
    // hand jumps only if that is a different passenger.
    if (GetTutorialPersonPosition(point, sameAsLast, 0) && !sameAsLast) {
        JumpTo(point, settings.tapRestJumpStrength);
    }
    // Ends an earlier feedback with the old instruction, so this must come before lastMessage is
    // replaced below.
    feedback.CutShort(lastMessage, lastMessagePosition);
    if (overlay.messageTMP && !settings.correctMessages.empty()) {
        overlay.messageTMP->SetText(StringGroup{settings.correctMessages}.Pick());
    }
    if (!settings.correctSelectionMessage.empty()) {
        // Moves through the instructions and stays on the last one. With the two defaults the
        // first correct tap stores entry 0, the second entry 1, and later ones entry 1 again.
        const int last = static_cast<int>(settings.correctSelectionMessage.size()) - 1;
        lastMessage = settings.correctSelectionMessage[static_cast<std::size_t>(
            std::min(correctSelectionIndex, last))];
        correctSelectionIndex = std::min(correctSelectionIndex + 1, last);
    }
    ++correctTapCount;
    PlayFeedback(Green);
}

void TutorialController::HandleIncorrect(int code) {
    feedback.CutShort(lastMessage, lastMessagePosition);
    const int groups = static_cast<int>(settings.incorrectMessages.size());
    if (code < 0 || code >= groups) {
        engine::Log::Error("Error code" + std::to_string(code) +
                           " out of bound for incorrectMessages[]");
        // Clamps to the nearest group: with four groups, 7 becomes 3 and -1 becomes 0. With no
        // groups the code becomes 0 and the check below skips the text.
        code = code < 0 ? 0 : std::max(groups - 1, 0);
    }
    lastFeedbackCode = code;
    if (overlay.messageTMP && groups > 0) {
        overlay.messageTMP->SetText(
            settings.incorrectMessages[static_cast<std::size_t>(code)].Pick());
    }
    PlayFeedback(Red);
}

void TutorialController::PlayFeedback(const engine::Color& color) {
    // The instruction is fetched through a callback rather than passed as text, so the feedback
    // gets the value lastMessage has when it asks.
    feedback.Play(color, lastMessagePosition, [this] { return lastMessage; });
}

// The flag is stored first, so leaving during the closing words never replays the tutorial.
// A feedback still running is ended here: its end would otherwise put the last instruction back
// over the closing words.
void TutorialController::HandleComplete() {
    ++correctTapCount;
    StopTapAnimation();
    // A jump still in the air would start the tapping again when it lands.
    jumpTween.Kill();
    if (overlay.IsBuilt()) {
        overlay.pointerParent->SetActive(false);
    }
    stepConnection.Disconnect();
    GameManager::Instance()->SetTutorialComplete(TutorialMode::Level01);
    stage = Stage::Closing;
    feedback.Stop(lastMessagePosition);
    if (!overlay.IsBuilt()) {
        stage = Stage::Done;
        return;
    }
    if (!settings.correctMessages.empty()) {
        overlay.messageTMP->SetText(StringGroup{settings.correctMessages}.Pick());
    }
    lastMessage = overlay.messageTMP->text();
    // Closing timeline with the default settings: praise for 1 s, the aim for 2 s, the farewell
    // for 1 s, then 0.35 s of shrinking and 0.8 s of fading, about 5.15 s in all. Each stage is
    // started by the end of the one before.
    engine::Tween::DelayedCall(Watch(), 1.0f, [this] {
        overlay.messageTMP->SetText(settings.aimMessage);
        engine::Tween::DelayedCall(Watch(), 2.0f, [this] {
            overlay.messageTMP->SetText(settings.enjoyMessage);
            engine::Tween::DelayedCall(Watch(), 1.0f, [this] {
                engine::TweenHandle shrink =
                    engine::UIRectTween::Scale(*overlay.messageBox, {0.0f, 0.0f, 0.0f},
                                               settings.messageTweenDuration)
                        .SetEase(engine::Ease::InBack);
                shrink.OnComplete([this, life = Watch()] {
                    if (!life.Alive()) {
                        return;
                    }
                    engine::AlphaGroup* group = overlay.tutorialCanvasGroup;
                    fadeTween = engine::Tween::To<float>(
                        Watch(), [group] { return group->alpha(); },
                        [group](const float& a) { group->SetAlpha(a); }, 0.0f, 0.8f);
                    fadeTween.OnComplete([this, life = Watch()] {
                        if (!life.Alive()) {
                            return;
                        }
                        // Switched off only once faded out. The reload button is a child of the
                        // tutorial panel and disappears with it.
                        overlay.borderPanel->SetActive(false);
                        overlay.tutorialPanel->SetActive(false);
                        stage = Stage::Done;
                    });
                });
            });
        });
    });
}

void TutorialController::PowerupErrorListener(Powerup powerup, int code) {
    powerupTutorial.PowerupErrorListener(powerup, code);
}

void TutorialController::UpdatePeoplePositions(
    const std::array<engine::Vector2, 4>& viewportPositions) {
    markers.UpdatePeoplePositions(viewportPositions);
}
