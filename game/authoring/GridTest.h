#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "game/authoring/AuthoringGesture.h"
#include "game/authoring/AuthoringPointer.h"
#include "game/board/Grid.h"
#include "game/board/GridNode.h"
#include "game/board/LevelConfig.h"

class LevelVisualizer;
class WaitingLine;

// The designers' board tool: builds a board from a level record, shows each cell's kind as a
// coloured label, changes cell kinds with mouse clicks, sends passengers off to try a level,
// and writes the edited cell kinds back into the record.
class GridTest : public engine::Behaviour {
public:
    // Raised after the second press of WriteToLevelConfig has written the record.
    engine::Event<LevelConfig&> OnLevelConfigWritten;
    // Raised when a gesture asks to open a spawner's building cell, which the tool leaves as it
    // is (the building comes from its spawner), so the one who asked can be told why.
    engine::Event<std::int32_t, std::int32_t> OnBuildingCellEdit;

    // Set up by the editor before the tool is used.
    void SetGridShape(std::int32_t rows, std::int32_t columns, float cell, engine::Vector3 origin);
    void SetDebugDisplay(bool display, float lineDelaySeconds);
    // The record being edited (it must outlive the tool) and the name the log shows for it.
    void SetLevelSo(LevelConfig* record, std::string name);
    void SetLevelVisualizer(LevelVisualizer* visualizer);
    void SetWaitingLine(WaitingLine* line);
    // The mouse read by HandleClickForGrid each frame; none means no mouse.
    void SetPointer(const AuthoringPointer* mouse) { pointer = mouse; }

    void CreateGrid();
    void VisualizeTheGrid();
    void UpdatePeeps();
    void WriteToLevelConfig();
    void HandleClickForGrid();
    engine::Vector3 GetClickPointInWorld() const;
    // What a mouse gesture (or its keyboard equivalent) does to the cell at (row, col).
    void HandleGesture(AuthoringGesture gesture, std::int32_t row, std::int32_t col);

    Grid* GetGrid() const { return grid.get(); }
    const std::vector<GridNode*>& GetGizmoListNodes() const { return gizmoListNodes; }
    bool IsWaitingForWriteConfirmation() const { return !firstTimeWritingToLevelConfig; }
    std::int32_t GetRowCount() const { return rowCount; }

    // A one-line account of a cell for the log.
    static std::string DescribeNode(const GridNode& node);

protected:
    void Update() override;

private:
    void ToggleOpen(GridNode& node);
    void SendPerson(GridNode& node);
    void Complain(Person& person, const GridNode& node, const std::string& reason);

    std::unique_ptr<Grid> grid;
    float cellSize = 1.0f;
    engine::Vector3 originPosition{0.0f};
    std::int32_t rowCount = 0;
    std::int32_t columnCount = 0;
    float debugLineDelay = 60.0f;
    bool debugDisplayGrid = true;
    LevelConfig* levelSo = nullptr;
    std::string levelName;
    bool firstTimeWritingToLevelConfig = true;
    engine::Ref<LevelVisualizer> levelVisualizer;
    engine::Ref<WaitingLine> waitingLine;
    std::vector<GridNode*> gizmoListNodes;
    const AuthoringPointer* pointer = nullptr;
};
