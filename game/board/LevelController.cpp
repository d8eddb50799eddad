/*
 * Turns touches on the board into passenger moves and keeps the grid, waiting line, vehicle queue
 * and visuals in step. Loading a level fills the grid and queue, draws the cells, marks who has a
 * way out and picks the first tap mode. A touch then goes by interactionState to the gameplay,
 * tutorial, pass or swap handler. After a successful move the handler marks the board again, since
 * the free cells have changed. Start creates the grid and must run before a level can load. The
 * visualizer, queue and line arrive through setters and may be absent.
 */
#include "game/board/LevelController.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/TransformTween.h"
#include "engine/tween/Tween.h"
#include "game/board/Algorithms.h"
#include "game/board/BoardFeedback.h"
#include "game/board/Person.h"
#include "game/board/SpawnerCounter.h"
#include "game/board/VehicleQueue.h"
#include "game/board/WaitingLine.h"
#include "game/flow/GameManager.h"
#include "game/input/MouseOverUICheck.h"
#include "game/input/PlayerInputHandler.h"
#include "game/presentation/LevelVisualizer.h"

engine::Event<Powerup, int> LevelController::OnPowerupError;
engine::Event<> LevelController::OnPassCorrectPersonSelected;
engine::Event<> LevelController::OnSwapFirstPersonSelection;
engine::Event<> LevelController::OnSwapSecondPersonSelection;
engine::Event<TutorialStepType, int> LevelController::OnTutorialStep;

namespace {
constexpr float SwapLiftSeconds = 0.8f;
constexpr float SwapLiftOvershoot = 1.2f;
constexpr float SwapFloatDelay = 0.2f;
constexpr float SwapMoveSeconds = 0.6f;
constexpr float SwapLowerSeconds = 0.3f;
constexpr float ShakeSeconds = 0.6f;

std::string FormatNumber(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace

void LevelController::SetLevelVisualizer(LevelVisualizer* visualizer) {
    levelVisualizer = visualizer;
}

void LevelController::SetVehicleQueue(VehicleQueue* queue) {
    vehicleQueue = queue;
}

void LevelController::SetWaitingLine(WaitingLine* line) {
    waitingLine = line;
}

void LevelController::SetSwapHeights(float floating, float standing) {
    floatingHeight = floating;
    defaultHeight = standing;
}

void LevelController::SetPassSpeed(float speed) {
    // The negated comparison also catches NaN, for which every ordering test is false.
    // HandlePassTap divides by this speed, so zero must not get in.
    if (!(speed > 0.0f) || !std::isfinite(speed)) {
        engine::Log::Error("Pass speed must be above 0; keeping " + FormatNumber(passSpeed));
        return;
    }
    passSpeed = speed;
}

void LevelController::Start() {
    // The grid is created before the game manager learns of this controller, because SetUpLevel
    // refuses to work without it.
    activeGrid = std::make_unique<Grid>(AppConstants::GridRowCount, AppConstants::GridColumnCount,
                                        AppConstants::CellSize, AppConstants::GridOriginPosition);
    GameManager::Instance()->SetLevelControllerUp(this);
}

void LevelController::OnEnable() {
    touchConnection = PlayerInputHandler::OnTouchPerformed.Subscribe(
        Watch(), [this](engine::Vector3 worldPos) { HandleTouchInput(worldPos); });
    nextInLineConnection = GridNode::OnNextInLine.Subscribe(
        Watch(), [this](GridNode* spawner, ColorName color) { HandleNextPerson(spawner, color); });
    // GridNode only announces that an actor is to go; destroying it happens here, so a reset cell
    // keeps its actor in the scene unless this subscription is active.
    discardedConnection = GridNode::OnPersonDiscarded.Subscribe(Watch(), [](Person* person) {
        if (person) {
            person->DestroySelf();
        }
    });
    countConnection =
        GridNode::OnSpawnerCountChanged.Subscribe(Watch(), [](SpawnerCounter* counter, int count) {
            if (counter) {
                counter->SetCount(count);
            }
        });
}

void LevelController::OnDisable() {
    touchConnection.Disconnect();
    nextInLineConnection.Disconnect();
    discardedConnection.Disconnect();
    countConnection.Disconnect();
}

void LevelController::LoadLevel(int levelIndex, SkinType skinType) {
    if (levelIndex < 0 || levelIndex >= GetTotalLevels()) {
        engine::Log::Error("No level at index " + std::to_string(levelIndex));
        return;
    }
    // When the setup fails, the steps below are left out, so the tap mode and the tutorial list
    // keep their earlier values.
    if (!SetUpLevel(levels[static_cast<std::size_t>(levelIndex)], skinType)) {
        return;
    }
    // Emptied before a tutorial can start, since HandleTutorialTap takes an empty list as the end
    // of the tutorial.
    tutorialPersons.clear();
    if (levelVisualizer) {
        levelVisualizer->VisualizeLevel(*activeGrid);
    }
    CheckForPowerupUnlock(levelIndex);
    // Marking follows the drawing because it passes its result on to the actors standing in the
    // cells.
    MarkPeople();
    interactionState = InteractionState::Gameplay;
    GameManager* game = GameManager::Instance();
    if (levelIndex == 0 && !game->IsLevelTutorialCompleted(TutorialMode::Level01)) {
        // The tutorial mode is set before the call below, so touches are already routed to the
        // tutorial handler when it begins.
        interactionState = InteractionState::Tutorial;
        tutorialInPlay = TutorialMode::Level01;
        game->StartLevelTutorial(TutorialMode::Level01);
    }
}

bool LevelController::SetUpLevel(const LevelConfig& config, SkinType skinType) {
    if (!activeGrid) {
        engine::Log::Error("Level controller not started; cannot load a level");
        return false;
    }
    // The level is copied, and the grid and queue are filled from that copy.
    currentLevelConfig = config;
    if (!activeGrid->SetUpGridForLevel(currentLevelConfig)) {
        return false;
    }
    if (vehicleQueue) {
        vehicleQueue->SetQueue(currentLevelConfig.vehicleColorSequence);
        vehicleQueue->SetVisualType(skinType);
    }
    engine::Vector3 origin = activeGrid->GetOriginPosition();
    // The middle of the level's columns: with origin x 0, cell size 2 and 5 columns, the centre is
    // at 5.
    float centreX = origin.x + activeGrid->GetCellSize() *
                                   static_cast<float>(currentLevelConfig.colCount) * 0.5f;
    if (levelVisualizer) {
        levelVisualizer->SetEnvironmentAt({centreX, origin.y, origin.z});
    }
    if (waitingLine) {
        waitingLine->UpdateVisuals();
    }
    return true;
}

// With a gate of 5, level 5 unlocks the powerup and checks for its tutorial. Reaching level 7 with
// it still locked unlocks it without that check, and playing level 5 again with it unlocked
// repeats the check.
void LevelController::CheckForPowerupUnlock(int levelIndex) {
    GameManager* game = GameManager::Instance();
    int levelNumber = levelIndex + 1;
    for (int i = 0; i < PowerupCount; ++i) {
        auto powerup = static_cast<Powerup>(i);
        int gate = AppConstants::DefaultPowerupLevelGates[static_cast<std::size_t>(i)];
        if (!game->IsPowerupAvailable(powerup)) {
            if (levelNumber >= gate) {
                game->UnlockPowerup(powerup);
                if (levelNumber == gate) {
                    game->CheckForTutorial(powerup);
                }
            }
        } else if (levelNumber == gate) {
            game->CheckForTutorial(powerup);
        }
    }
}

void LevelController::MarkPeople() {
    if (!activeGrid) {
        return;
    }
    Algorithms::MarkPeople(*activeGrid);
    for (const auto& node : activeGrid->GetArray()) {
        Person* person = node ? node->GetPerson() : nullptr;
        // Marks are only ever switched on here, and only for actors not yet movable. Code that may
        // take away a way out must first call SetMovable(false), as ProceedWithSwap does.
        if (person && node->IsMarkedMovable() && !person->CanMove()) {
            person->SetMovable(true);
        }
    }
}

void LevelController::HandleTouchInput(engine::Vector3 worldPos) {
    if (MouseOverUICheck::IsPointerOverUIElement() || !activeGrid) {
        return;
    }
    switch (interactionState) {
        case InteractionState::Gameplay:
            HandleGameplayTap(worldPos);
            break;
        case InteractionState::Tutorial:
            // Taps are ignored while another tutorial mode is in play.
            if (tutorialInPlay == TutorialMode::Level01) {
                HandleTutorialTap(worldPos);
            }
            break;
        case InteractionState::Powerup:
            if (powerupInUse == Powerup::Pass) {
                HandlePassTap(worldPos);
            } else if (powerupInUse == Powerup::Swap) {
                HandleSwapTap(worldPos);
            }
            break;
    }
}

// Callers check that the waiting line exists and has room. The path is found and the passenger
// handed over before the cell is released, and marking comes last because the emptied cell may
// open a way for its neighbours.
void LevelController::SendPerson(Person& person, GridNode& node) {
    person.SetMovableVisuals(false);
    std::vector<GridNode*> path =
        Algorithms::FindPathAStar(*activeGrid, node.Row(), node.Col(), 0, node.Col());
    BoardFeedback::Play(SoundEffect::PersonSelectCanWalk);
    BoardFeedback::HapticsMini();
    if (waitingLine) {
        waitingLine->HandlePerson(person, std::move(path));
    }
    node.ReleasePerson(false);
    MarkPeople();
}

void LevelController::HandleGameplayTap(engine::Vector3 worldPos) {
    GridNode* node = activeGrid->GetNode(worldPos);
    Person* person = node ? node->GetPerson() : nullptr;
    if (!person) {
        return;
    }
    // A full line is answered like a blocked passenger, with the shake and the sound for a wrong
    // choice.
    if (!waitingLine || waitingLine->IsFull() || !person->CanMove()) {
        IncorrectPersonSelection(*person, *node);
        return;
    }
    SendPerson(*person, *node);
}

// The number sent with an Incorrect step tells the reason: 0 for no passenger, 1 for a full or
// absent line, 2 for a movable passenger of the wrong colour, 3 for one who cannot move. A blocked
// passenger of the right colour therefore gives 3.
void LevelController::HandleTutorialTap(engine::Vector3 worldPos) {
    GridNode* node = activeGrid->GetNode(worldPos);
    Person* person = node ? node->GetPerson() : nullptr;
    if (!person) {
        OnTutorialStep.Raise(TutorialStepType::Incorrect, 0);
        return;
    }
    if (!waitingLine || waitingLine->IsFull()) {
        IncorrectPersonSelection(*person, *node);
        OnTutorialStep.Raise(TutorialStepType::Incorrect, 1);
        return;
    }
    if (person->GetColorName() == waitingLine->GetActiveColor() && person->CanMove()) {
        SendPerson(*person, *node);
        // A passenger who is not in the list leaves it unchanged, so the step counts as correct
        // but brings the end no closer.
        std::erase_if(tutorialPersons,
                      [person](const engine::Ref<Person>& p) { return p.get() == person; });
        if (tutorialPersons.empty()) {
            OnTutorialStep.Raise(TutorialStepType::Complete, 0);
            interactionState = InteractionState::Gameplay;
            tutorialInPlay = TutorialMode::None;
        } else {
            OnTutorialStep.Raise(TutorialStepType::Correct, 0);
        }
    } else if (person->CanMove()) {
        OnTutorialStep.Raise(TutorialStepType::Incorrect, 2);
    } else {
        OnTutorialStep.Raise(TutorialStepType::Incorrect, 3);
        IncorrectPersonSelection(*person, *node);
    }
}

// CanMove is not asked here: a passenger of the active colour may board even when enclosed by
// others. The vehicle must have space before the tap is looked at.
void LevelController::HandlePassTap(engine::Vector3 worldPos) {
    if (!waitingLine || !vehicleQueue || !waitingLine->VehicleHasSpace()) {
        return;
    }
    GridNode* node = activeGrid->GetNode(worldPos);
    Person* person = node ? node->GetPerson() : nullptr;
    if (!person) {
        return;
    }
    if (node->GetColor() != waitingLine->GetActiveColor()) {
        engine::Log::Info("Select person with matching color");
        BoardFeedback::HapticsMedium();
        OnPowerupError.Raise(Powerup::Pass, 0);
        return;
    }
    OnPassCorrectPersonSelected.Raise();
    // Spawning and landing are finished before the position is read, as the travel time is worked
    // out from it.
    person->FinishSpawning();
    person->FinishLanding();
    engine::Vector3 from = person->transform().position();
    engine::Vector3 boarding = vehicleQueue->GetVehiclePosition();
    // The longer of the two axis distances sets the time: 3 across and 6 along at speed 12 take
    // 0.5 seconds.
    float duration =
        std::max(std::abs(boarding.x - from.x), std::abs(boarding.z - from.z)) / passSpeed;
    // The callbacks run after this method has returned, so they hold Refs and test them again in
    // case the figure or the queue is gone by then.
    engine::Ref<Person> passed = person;
    engine::Ref<VehicleQueue> queue = vehicleQueue;
    person->MoveToTheVehicle(boarding, duration, [passed, queue] {
        if (Person* figure = passed.get()) {
            figure->VanishIntoVehicle([passed, queue] {
                if (passed && queue) {
                    queue->AddPassenger(passed->GetActiveHeadwear());
                }
            });
        }
    });
    // The passenger is counted at once, while AddPassenger waits until the figure has vanished
    // into the vehicle. The line's count thus runs ahead of what is seen.
    waitingLine->IncrementPassengerCount();
    interactionState = InteractionState::Gameplay;
    node->ReleasePerson(false);
    MarkPeople();
    GameManager::Instance()->DecrementPowerup(Powerup::Pass, 1);
    BoardFeedback::HapticsMini();
}

// nodeA and nodeB hold the progress of the choice: the first tap fills nodeA, a tap on another
// passenger fills nodeB, and further taps are ignored until the swap clears both.
void LevelController::HandleSwapTap(engine::Vector3 worldPos) {
    GridNode* node = activeGrid->GetNode(worldPos);
    if (!node) {
        engine::Log::Info("No node at: (" + FormatNumber(worldPos.x) + "," +
                          FormatNumber(worldPos.z) + "), returning");
        return;
    }
    Person* person = node->GetPerson();
    if (!person) {
        engine::Log::Info("No Person, returning");
        return;
    }
    if (!nodeA) {
        OnSwapFirstPersonSelection.Raise();
        nodeA = node;
        personA = person;
        LiftForSwap(*person, false);
        BoardFeedback::HapticsMini();
        return;
    }
    if (nodeB) {
        engine::Log::Info("Both nodes assigned");
        return;
    }
    // A second tap on the same passenger does not undo the choice; the first one stays lifted and
    // selected.
    if (node == nodeA) {
        engine::Log::Info("Select two nodes");
        return;
    }
    nodeB = node;
    personB = person;
    OnSwapSecondPersonSelection.Raise();
    LiftForSwap(*person, true);
    BoardFeedback::HapticsMini();
}

void LevelController::LiftForSwap(Person& person, bool checkWhenLifted) {
    person.FinishSpawning();
    person.FinishLanding();
    engine::TweenHandle lift =
        engine::TransformTween::MoveY(person.transform(), floatingHeight, SwapLiftSeconds)
            .SetEase(engine::Ease::InBack, SwapLiftOvershoot);
    // Only the second lift triggers the swap. Both lifts take the same time and the first began
    // earlier, so both figures are up by then.
    if (checkWhenLifted) {
        // The tween moves the passenger, not this controller, so the callback checks that the
        // controller is still alive before using it.
        engine::LifeWatch self = Watch();
        lift.OnComplete([this, self] {
            if (self.Alive()) {
                CheckForSwap();
            }
        });
    }
    person.SetShadowState(false);
    engine::Ref<Person> lifted = &person;
    // Floating begins 0.2 seconds in, while the 0.8 second lift is still running.
    engine::Tween::DelayedCall(person.Watch(), SwapFloatDelay, [lifted] {
        if (Person* figure = lifted.get()) {
            figure->StartFloatAnimation();
        }
    });
}

void LevelController::CheckForSwap() {
    if (nodeA && nodeB) {
        ProceedWithSwap();
    }
}

void LevelController::LandSwapped(Person& person, const GridNode& target) {
    person.LandOnCell(target.WorldPosition(), defaultHeight, SwapMoveSeconds, SwapLowerSeconds);
}

void LevelController::ProceedWithSwap() {
    Person* first = personA.get();
    Person* second = personB.get();
    if (!first || !second) {
        engine::Log::Error("Swap lost a passenger; swap cancelled");
        // Clearing both nodes lets a new pair be chosen. The powerup is not used up, as it is
        // decremented only at the end of a completed swap.
        nodeA = nodeB = nullptr;
        return;
    }
    // Both colours are saved first, because nodeA gets its new colour before nodeB needs the old
    // one.
    ColorName colorA = nodeA->GetColor();
    ColorName colorB = nodeB->GetColor();
    nodeA->ReleasePerson(true);
    nodeA->SetPerson(second);
    // The colour moves along with the actor, since the board logic reads the colour and the two
    // must agree in each cell.
    nodeA->SetColor(colorB);
    LandSwapped(*second, *nodeA);
    nodeB->ReleasePerson(true);
    nodeB->SetPerson(first);
    nodeB->SetColor(colorA);
    LandSwapped(*first, *nodeB);
    GameManager::Instance()->ResetInputRaycastLayer();
    interactionState = InteractionState::Gameplay;
    nodeA = nodeB = nullptr;
    // MarkPeople only switches movability on, so both flags are cleared before it runs. Otherwise
    // a passenger swapped into an enclosed cell would still count as free.
    first->SetMovable(false);
    second->SetMovable(false);
    MarkPeople();
    GameManager::Instance()->DecrementPowerup(Powerup::Swap, 1);
}

void LevelController::IncorrectPersonSelection(Person& person, const GridNode& node) {
    person.FinishSpawning();
    person.FinishLanding();
    engine::Transform* body = &person.transform();
    // A shake cut short leaves the body off centre. Putting x and z back on the cell stops
    // repeated taps from shifting the figure bit by bit, and y is kept as it is.
    if (person.GetShakeTween().IsActive()) {
        person.GetShakeTween().Kill();
        engine::Vector3 cell = node.WorldPosition();
        body->SetPosition({cell.x, body->position().y, cell.z});
    }
    engine::ShakeSettings settings;
    // The zero in the middle keeps the shake level, so the figure's height does not change.
    settings.strength = {0.2f, 0.0f, 0.2f};
    settings.vibrato = 14.0f;
    settings.randomness = 90.0f;
    settings.fadeOut = true;
    person.SetShakeTween(engine::TransformTween::ShakePosition(*body, ShakeSeconds, settings)
                             .SetEase(engine::Ease::OutExpo));
    BoardFeedback::Play(SoundEffect::PersonSelectCannotWalk);
    BoardFeedback::HapticsMedium();
}

void LevelController::HandleNextPerson(GridNode* spawnerNode, ColorName color) {
    if (!spawnerNode || !activeGrid) {
        return;
    }
    auto offset = AppConstants::TraversalOffset(spawnerNode->VisualDirection());
    if (!offset) {
        return;
    }
    // The new passenger goes into the cell in front of the spawner, not the spawner's own: a
    // spawner at (2, 3) with offset (0, 1) fills (2, 4).
    GridNode* building =
        activeGrid->GetNode(spawnerNode->Row() + offset->Item1, spawnerNode->Col() + offset->Item2);
    if (!building || !levelVisualizer) {
        return;
    }
    engine::Quaternion facing = engine::Quaternions::Euler(
        0.0f, LevelVisualizer::SpawnerFacing(spawnerNode->VisualDirection()), 0.0f);
    levelVisualizer->VisualizeSpawnerPerson(*building, facing, *spawnerNode, color);
}

// Each overload leaves the other's field alone: this one keeps tutorialInPlay, the tutorial one
// keeps powerupInUse.
void LevelController::SetMode(InteractionState state, Powerup powerup) {
    powerupInUse = powerup;
    interactionState = state;
}

void LevelController::SetMode(InteractionState state, TutorialMode mode) {
    interactionState = state;
    tutorialInPlay = mode;
}

const LevelConfig& LevelController::GetLevelAtIndex(int index) const {
    // Tested first because the clamp below needs an upper bound of at least 0. The fallback is
    // static, so the returned reference stays valid.
    if (levels.empty()) {
        engine::Log::Error("No levels loaded");
        static const LevelConfig none;
        return none;
    }
    // Unlike LoadLevel, which refuses a bad index, this uses the nearest level: with 10 levels, 12
    // gives index 9 and -1 gives index 0.
    int clamped = std::clamp(index, 0, GetTotalLevels() - 1);
    return levels[static_cast<std::size_t>(clamped)];
}

// Without a queue the result is the zero vector, after an error in the log.
engine::Vector3 LevelController::GetActiveVehicleWorldPosition() const {
    if (!vehicleQueue) {
        engine::Log::Error("Vehicle Queue not initialized");
        return engine::Vectors::Zero;
    }
    return vehicleQueue->GetActiveVehicleWorldPosition();
}

engine::Vector3 LevelController::GetWaitingLinePosition() const {
    if (!waitingLine) {
        engine::Log::Error("Waiting line not initialized");
        return engine::Vectors::Zero;
    }
    return waitingLine->GetMidWorldPosition();
}

void LevelController::UpdateLevelPositions() {
    if (levelVisualizer) {
        levelVisualizer->HandleCanvasPeoplePositions();
    }
}

void LevelController::ClearVisited() {
    visitedNodes = {};
}

// The entry point for a new question. The recursive search relies on cleared marks, as those of an
// earlier search would make it return false too soon.
bool LevelController::CheckClosedAndConnected(int row, int col) {
    ClearVisited();
    return IsClosedAndConnectedToBorder(row, col);
}

// A depth-first search through neighbouring Closed cells until one lies on the border. The type of
// the starting cell is not tested. Row 0 is not a border in itself: in a 5 by 5 level (0, 2) is
// searched further, while (4, 2) and (2, 0) end the search with true. Without a grid both sizes
// are 0, so the border test returns before the grid is used.
bool LevelController::IsClosedAndConnectedToBorder(int row, int col) {
    int levelRows = activeGrid ? activeGrid->GetLevelRowCount() : 0;
    int levelCols = activeGrid ? activeGrid->GetLevelColumnCount() : 0;
    // The border test comes first: border cells are never marked, and cells outside the board
    // are all border cells, so the marks are only ever read inside the board.
    if (row < 0 || col < 0 || row >= levelRows - 1 || col == 0 || col >= levelCols - 1) {
        return true;
    }
    auto& visited = visitedNodes[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
    // A marked cell has been entered in this search already, so false means no new route through
    // it. This also keeps the recursion from running in circles.
    if (visited) {
        return false;
    }
    visited = true;
    bool result = false;
    for (const auto& entry : AppConstants::Traversal) {
        int nextRow = row + entry.offset.Item1;
        int nextCol = col + entry.offset.Item2;
        // Once a route is found, the remaining directions are passed over without a lookup.
        if (!result && activeGrid->GetNodeTypeForVisuals(nextRow, nextCol) == NodeType::Closed) {
            result = IsClosedAndConnectedToBorder(nextRow, nextCol);
        }
    }
    return result;
}
