#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "game/board/ColorName.h"
#include "game/board/Grid.h"
#include "game/board/GridNode.h"
#include "game/board/InteractionState.h"
#include "game/board/LevelConfig.h"
#include "game/board/TutorialStepType.h"
#include "game/flow/AppConstants.h"
#include "game/flow/Powerup.h"
#include "game/flow/SkinType.h"
#include "game/flow/TutorialMode.h"

class LevelVisualizer;
class Person;
class VehicleQueue;
class WaitingLine;

// The rules of one level: owns the board, loads a level into it and judges every tap — send a
// free passenger to the waiting line, pass one straight into the car, swap two, or follow the
// first-level tutorial.
class LevelController : public engine::Behaviour {
public:
    static engine::Event<Powerup, int> OnPowerupError;
    static engine::Event<> OnPassCorrectPersonSelected;
    static engine::Event<> OnSwapFirstPersonSelection;
    static engine::Event<> OnSwapSecondPersonSelection;
    static engine::Event<TutorialStepType, int> OnTutorialStep;

    // Scene set-up, before the first frame.
    void SetLevels(std::vector<LevelConfig> levelList) { levels = std::move(levelList); }
    void SetLevelVisualizer(LevelVisualizer* visualizer);
    void SetVehicleQueue(VehicleQueue* queue);
    void SetWaitingLine(WaitingLine* line);
    void SetSwapHeights(float floating, float standing);
    void SetPassSpeed(float speed);

    void LoadLevel(int levelIndex, SkinType skinType);
    // The part of loading a level that the level editor shares: the board, the car queue, the
    // scenery's place and the waiting line set up for the record, short of building the
    // figures. False when the board refuses the record.
    bool SetUpLevel(const LevelConfig& config, SkinType skinType);
    void HandleTouchInput(engine::Vector3 worldPos);
    void HandleNextPerson(GridNode* spawnerNode, ColorName color);
    void IncorrectPersonSelection(Person& person, const GridNode& node);
    void CheckForPowerupUnlock(int levelIndex);
    void CheckForSwap();
    void ProceedWithSwap();
    void SetMode(InteractionState state, Powerup powerup);
    void SetMode(InteractionState state, TutorialMode mode);

    const LevelConfig& GetLevelAtIndex(int index) const;
    int GetTotalLevels() const { return static_cast<int>(levels.size()); }
    const LevelConfig& GetCurrentLevel() const { return currentLevelConfig; }
    std::vector<engine::Ref<Person>>& GetTutorialPersonList() { return tutorialPersons; }
    engine::Vector3 GetActiveVehicleWorldPosition() const;
    engine::Vector3 GetWaitingLinePosition() const;
    void UpdateLevelPositions();

    bool CheckClosedAndConnected(int row, int col);
    bool IsClosedAndConnectedToBorder(int row, int col);
    void ClearVisited();

    Grid* GetGrid() const { return activeGrid.get(); }
    LevelVisualizer* GetLevelVisualizer() const { return levelVisualizer.get(); }
    InteractionState GetInteractionState() const { return interactionState; }
    TutorialMode GetTutorialInPlay() const { return tutorialInPlay; }
    Powerup GetPowerupInUse() const { return powerupInUse; }
    GridNode* GetSwapNodeA() const { return nodeA; }
    GridNode* GetSwapNodeB() const { return nodeB; }
    float GetFloatingHeight() const { return floatingHeight; }
    float GetDefaultHeight() const { return defaultHeight; }
    float GetPassSpeed() const { return passSpeed; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static constexpr int BoardSize = AppConstants::GridRowCount;

    void HandleGameplayTap(engine::Vector3 worldPos);
    void HandleTutorialTap(engine::Vector3 worldPos);
    void HandlePassTap(engine::Vector3 worldPos);
    void HandleSwapTap(engine::Vector3 worldPos);
    // Sends the passenger of a cell off the board to the waiting line.
    void SendPerson(Person& person, GridNode& node);
    // The board marking, passed on to the figures' outlines.
    void MarkPeople();
    void LiftForSwap(Person& person, bool checkWhenLifted);
    void LandSwapped(Person& person, const GridNode& target);

    std::vector<LevelConfig> levels;
    engine::Ref<LevelVisualizer> levelVisualizer;
    engine::Ref<VehicleQueue> vehicleQueue;
    engine::Ref<WaitingLine> waitingLine;
    LevelConfig currentLevelConfig;
    std::unique_ptr<Grid> activeGrid;
    InteractionState interactionState = InteractionState::Gameplay;
    TutorialMode tutorialInPlay = TutorialMode::None;
    std::vector<engine::Ref<Person>> tutorialPersons;
    Powerup powerupInUse = Powerup::Pass;
    float floatingHeight = 1.0f;
    float defaultHeight = 0.0f;
    float passSpeed = 10.0f;
    GridNode* nodeA = nullptr;
    GridNode* nodeB = nullptr;
    engine::Ref<Person> personA;
    engine::Ref<Person> personB;
    std::array<std::array<bool, BoardSize>, BoardSize> visitedNodes{};
    engine::ScopedConnection touchConnection;
    engine::ScopedConnection nextInLineConnection;
    engine::ScopedConnection discardedConnection;
    engine::ScopedConnection countConnection;
};
