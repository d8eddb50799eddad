/*
 * Reports the state of two tutorials as one JSON object: the level tutorial and the powerup
 * tutorial it holds. Take picks which of them fills mode, stage and step, adds the passengers'
 * cells and the messages, and then reads the overlay if it has been built. Helpers turn stages
 * into names and elements into boxes.
 */
#include "game/qa/TutorialSnapshot.h"

#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TapFilter.h"
#include "engine/ui/UIElement.h"
#include "game/board/Grid.h"
#include "game/board/GridNode.h"
#include "game/board/LevelController.h"
#include "game/board/Person.h"
#include "game/flow/GameManager.h"
#include "game/tutorial/TutorialController.h"

using nlohmann::json;

namespace {

// There is no default label, so a compiler that checks enum switches can point out a stage missing
// here. The return after the switch serves values outside the enum.
const char* StageName(TutorialController::Stage stage) {
    switch (stage) {
        case TutorialController::Stage::Idle:
            return "Idle";
        case TutorialController::Stage::Opening:
            return "Opening";
        case TutorialController::Stage::Pointing:
            return "Pointing";
        case TutorialController::Stage::Closing:
            return "Closing";
        case TutorialController::Stage::Done:
            return "Done";
    }
    return "Idle";
}

const char* StageName(PowerupTutorial::Stage stage) {
    switch (stage) {
        case PowerupTutorial::Stage::Idle:
            return "Idle";
        case PowerupTutorial::Stage::Opening:
            return "Opening";
        case PowerupTutorial::Stage::WaitingForButton:
            return "WaitingForButton";
        case PowerupTutorial::Stage::Explaining:
            return "Explaining";
        case PowerupTutorial::Stage::WaitingForBoard:
            return "WaitingForBoard";
        case PowerupTutorial::Stage::Closing:
            return "Closing";
        case PowerupTutorial::Stage::Done:
            return "Done";
    }
    return "Idle";
}

// Null stands for a missing element, which keeps it apart from a box of zero size.
json Box(const engine::UIElement* element) {
    if (element == nullptr) {
        return nullptr;
    }
    const engine::Rect2D box = element->ScreenBounds();
    return {{"x", box.x}, {"y", box.y}, {"width", box.width}, {"height", box.height}};
}

// The cells the tutorial's passengers stand on, hand's target first.
json Remaining(const GameManager& game, const TutorialController& tutorial) {
    json cells = json::array();
    const LevelController* level = game.GetLevelController();
    const Grid* grid = level ? level->GetGrid() : nullptr;
    for (const engine::Ref<Person>& person : tutorial.GetTutorialPersons()) {
        // Stays null when there is no grid, the reference is empty or the passenger stands on no
        // cell. An entry is pushed either way, so positions match the tutorial's list: with the
        // second of three off the grid, the result is cell, null, cell.
        json cell = nullptr;
        for (std::size_t i = 0; grid != nullptr && i < grid->GetArray().size(); ++i) {
            const GridNode* node = grid->GetArray()[i].get();
            if (node && person && node->GetPerson() == person.get()) {
                cell = {{"row", node->Row()}, {"col", node->Col()}};
            }
        }
        cells.push_back(cell);
    }
    return cells;
}

}  // namespace

json TutorialSnapshot::Take(const GameManager& game) {
    const TutorialController* tutorial = game.GetTutorialController();
    if (!tutorial) {
        return nullptr;
    }
    const PowerupTutorial& powerup = tutorial->GetPowerupTutorial();
    // Any stage but Idle, Done included, lets the powerup tutorial take over mode, stage and step.
    const bool powerupShown = powerup.GetStage() != PowerupTutorial::Stage::Idle;
    // Step changes meaning with the mode: the powerup tutorial's own step, or else the count of
    // correct taps. The overlay's keys start as false, zero or null, so they are all present even
    // when the function returns before reading the overlay.
    json shot{
        {"mode",
         powerupShown ? PowerupName(powerup.GetPowerup()) : TutorialModeName(tutorial->GetMode())},
        {"stage", powerupShown ? StageName(powerup.GetStage()) : StageName(tutorial->GetStage())},
        {"step", powerupShown ? powerup.GetStep() : tutorial->GetCorrectTapCount()},
        {"remaining", Remaining(game, *tutorial)},
        {"message", tutorial->GetShownMessage()},
        {"lastMessage", tutorial->GetLastMessage()},
        {"feedbackCode", tutorial->GetLastFeedbackCode()},
        {"feedbackRunning",
         tutorial->GetFeedback().IsShaking() || powerup.GetErrorFeedback().IsShaking()},
        {"handShown", false},
        {"handTaps", tutorial->GetHandAnimator().GetTapCount()},
        {"overlayShown", false},
        {"overlayAlpha", 0.0f},
        {"holeShown", false},
        {"hole", nullptr},
        {"secondHole", nullptr},
        {"tapTarget", nullptr}};
    const TutorialOverlay& overlay = tutorial->GetOverlay();
    // The code below follows the overlay's pointers without null checks, so no read of its
    // elements may move above this test.
    if (!overlay.IsBuilt()) {
        return shot;
    }
    shot["handShown"] = overlay.pointerParent->activeInHierarchy();
    shot["overlayShown"] = overlay.tutorialPanel->activeInHierarchy();
    shot["overlayAlpha"] = overlay.tutorialCanvasGroup->alpha();
    // Both holes sit under this panel's state: while it is inactive, holeShown stays false and the
    // two boxes stay null.
    const bool dark = overlay.unmasksPanel->activeInHierarchy();
    shot["holeShown"] = dark && overlay.unmaskRectTransforms[0]->activeInHierarchy();
    if (dark) {
        // The first box is written whenever the panel is active, even if that hole itself is not,
        // so it should be read together with holeShown. The second box appears only while its own
        // element is active.
        shot["hole"] = Box(overlay.unmaskRectTransforms[0]);
        if (overlay.unmaskRectTransforms[1]->activeInHierarchy()) {
            shot["secondHole"] = Box(overlay.unmaskRectTransforms[1]);
        }
    }
    // Without a filter target the tapTarget key keeps its null.
    if (const engine::UIElement* target = overlay.unmasksRaycastFilter->target()) {
        shot["tapTarget"] = target->name();
    }
    return shot;
}
