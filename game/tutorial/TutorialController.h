#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/math/Vector.h"
#include "engine/tween/TweenHandle.h"
#include "game/board/TutorialStepType.h"
#include "game/flow/Powerup.h"
#include "game/flow/TutorialMode.h"
#include "game/tutorial/HandAnimator.h"
#include "game/tutorial/MessageFeedback.h"
#include "game/tutorial/OverlayMarkers.h"
#include "game/tutorial/PowerupTutorial.h"
#include "game/tutorial/TutorialOverlay.h"
#include "game/tutorial/TutorialSettings.h"

namespace engine {
class Camera;
class UIElement;
}  // namespace engine
class Person;

// The guided overlays of the level scene. On the first level it points a hand at the next
// passenger to send, answers every tap on the board with praise or the reason it was refused,
// and closes with a short message once the marked passengers are gone, storing completion
// before the closing words. At a powerup's gate level it runs that powerup's guided first use
// (PowerupTutorial). It only watches the level controller's events and never moves anyone.
class TutorialController : public engine::Behaviour {
public:
    // Where the first level stands, for QA and tests.
    enum class Stage { Idle, Opening, Pointing, Closing, Done };

    // Scene set-up, before the first frame: the interface layer the overlay is built in, the
    // camera world points are projected with, and the restart the overlay's button asks for.
    void SetUp(engine::UIElement* layer, engine::Camera* camera, std::function<void()> reload);
    void SetSettings(TutorialSettings value) { settings = std::move(value); }

    void StartTutorial(TutorialMode mode);
    void StartTutorial(Powerup powerup);
    void TutorialStepListener(TutorialStepType type, int code);
    void PowerupErrorListener(Powerup powerup, int code);
    void UpdatePeoplePositions(const std::array<engine::Vector2, 4>& viewportPositions);

    // False (position off screen) when there is no passenger at the index.
    bool GetTutorialPersonPosition(engine::Vector3& position, bool& sameAsLast, int personIndex);
    void AnimateTap();
    void StartTapAnimation();
    void StopTapAnimation();

    // What the overlay shows, for QA and tests.
    TutorialMode GetMode() const { return mode; }
    Stage GetStage() const { return stage; }
    const PowerupTutorial& GetPowerupTutorial() const { return powerupTutorial; }
    const TutorialOverlay& GetOverlay() const { return overlay; }
    const TutorialSettings& GetSettings() const { return settings; }
    const MessageFeedback& GetFeedback() const { return feedback; }
    const HandAnimator& GetHandAnimator() const { return handAnimator; }
    const std::vector<engine::Ref<Person>>& GetTutorialPersons() const;
    // Correct taps answered so far (the last, completing one included).
    int GetCorrectTapCount() const { return correctTapCount; }
    const std::string& GetLastMessage() const { return lastMessage; }
    // The code of the last wrong-tap feedback, or -1 before any.
    int GetLastFeedbackCode() const { return lastFeedbackCode; }
    bool IsTapAnimationRunning() const { return tapRoutine.Running(); }
    bool IsHandJumping() const { return jumpTween.IsActive(); }
    Person* GetLastPerson() const { return lastPerson.get(); }
    // The text the player reads now: the message box's or the powerup tutorial's.
    std::string GetShownMessage() const;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleFirstLevelTutorial();
    void PointAtFirstPerson();
    void HandleCorrect();
    void HandleIncorrect(int code);
    void HandleComplete();
    void PlayFeedback(const engine::Color& color);
    void JumpTo(const engine::Vector3& point, float strength);
    engine::Routine RepeatedTap(float time);

    TutorialSettings settings;
    TutorialOverlay overlay;
    OverlayMarkers markers;
    MessageFeedback feedback;
    HandAnimator handAnimator;
    PowerupTutorial powerupTutorial;
    engine::UIElement* layer = nullptr;
    engine::Ref<engine::Camera> mainCam;
    std::function<void()> reloadLevel;

    TutorialMode mode = TutorialMode::None;
    Stage stage = Stage::Idle;
    std::vector<engine::Ref<Person>>* tutorialPersons = nullptr;
    int correctSelectionIndex = 0;
    int correctTapCount = 0;
    std::string lastMessage;
    engine::Vector2 lastMessagePosition{0.0f, 0.0f};
    engine::Ref<Person> lastPerson;
    int lastFeedbackCode = -1;
    engine::RoutineHandle tapRoutine;
    engine::TweenHandle jumpTween;
    engine::TweenHandle fadeTween;
    engine::ScopedConnection stepConnection;
    engine::ScopedConnection errorConnection;
    engine::ScopedConnection reloadConnection;
};
