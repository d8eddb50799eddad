/*
 * Runs the level editing tool on a live grid. Update polls the pointer, a click is turned into a
 * world point and then a cell, and HandleGesture applies the action to that cell; other callers
 * can enter at HandleGesture directly. The setters only store values, so CreateGrid must run
 * before there is anything to show, edit or write, and VisualizeTheGrid after it adds the scenery.
 * Sending a passenger passes through the waiting line and then marks again who can move. Writing
 * back takes two calls and stores only the board size and cell kinds.
 */
#include "game/authoring/GridTest.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/tween/ShakeSettings.h"
#include "engine/tween/TransformTween.h"
#include "game/authoring/AuthoringGrid.h"
#include "game/authoring/GridDebugLabels.h"
#include "game/board/Algorithms.h"
#include "game/board/Person.h"
#include "game/board/WaitingLine.h"
#include "game/presentation/LevelVisualizer.h"

namespace {

constexpr float ShakeSeconds = 0.5f;
constexpr float ShakeStrength = 1.0f;
constexpr float ShakeVibrato = 4.0f;
constexpr float ShakeRandomness = 90.0f;
const engine::Vector3 NoHit{-1.0f, -1.0f, -1.0f};

std::string Cell(std::int32_t row, std::int32_t col) {
    return "(" + std::to_string(row) + ", " + std::to_string(col) + ")";
}

}  // namespace

// Takes effect at the next CreateGrid. WriteToLevelConfig loops over these counts too, so they
// must match the current grid when it is called.
void GridTest::SetGridShape(std::int32_t rows, std::int32_t columns, float cell,
                            engine::Vector3 origin) {
    rowCount = rows;
    columnCount = columns;
    cellSize = cell;
    originPosition = origin;
}

void GridTest::SetDebugDisplay(bool display, float lineDelaySeconds) {
    debugDisplayGrid = display;
    debugLineDelay = lineDelaySeconds;
}

void GridTest::SetLevelSo(LevelConfig* record, std::string name) {
    levelSo = record;
    levelName = std::move(name);
}

void GridTest::SetLevelVisualizer(LevelVisualizer* visualizer) {
    levelVisualizer = visualizer;
}

void GridTest::SetWaitingLine(WaitingLine* line) {
    waitingLine = line;
}

void GridTest::CreateGrid() {
    if (grid) {
        grid->ClearGrid();
    }
    // The path shown belongs to the old cells, which are gone now.
    gizmoListNodes.clear();
    // The new grid is built while the old one still exists; the assignment then destroys the old
    // one, and pointers obtained earlier from GetGrid or its nodes become invalid.
    grid = AuthoringGrid::Create(rowCount, columnCount, cellSize, originPosition, levelSo,
                                 debugDisplayGrid, debugLineDelay);
}

void GridTest::VisualizeTheGrid() {
    if (!levelVisualizer || !grid) {
        return;
    }
    // Must come first: it marks the building cells that the label refresh below reads.
    levelVisualizer->VisualizeLevel(*grid);
    // The scenery marks the building cells without telling the labels.
    if (GridDebugLabels* labels = GridDebugLabels::Current(); labels && debugDisplayGrid) {
        labels->RefreshAll(*grid);
    }
    UpdatePeeps();
}

void GridTest::UpdatePeeps() {
    if (!grid) {
        return;
    }
    Algorithms::MarkPeople(*grid);
    // The figures show the marking as their outline.
    for (const auto& node : grid->GetArray()) {
        Person* person = node ? node->GetPerson() : nullptr;
        // Only switches passengers on. One who can already move is left alone, so repeated calls
        // do not set the same state again.
        if (person && node->IsMarkedMovable() && !person->CanMove()) {
            person->SetMovable(true);
        }
    }
}

void GridTest::WriteToLevelConfig() {
    if (!levelSo) {
        engine::Log::Error("No level record to write to");
        return;
    }
    if (!grid) {
        engine::Log::Error("No grid to write; create the grid first");
        return;
    }
    // The first call only asks for confirmation and the second writes. The checks for a record and
    // a grid come earlier, so a call that fails there does not count as the first press.
    if (firstTimeWritingToLevelConfig) {
        engine::Log::Info("Will write the config file: " + levelName +
                          "\n Press again to confirm write");
        firstTimeWritingToLevelConfig = false;
        return;
    }
    levelSo->rowCount = rowCount;
    levelSo->colCount = columnCount;
    std::u16string values;
    // Negative counts are raised to 0 before the cast, which would otherwise turn them into an
    // enormous size.
    values.reserve(static_cast<std::size_t>(std::max(rowCount, 0)) *
                   static_cast<std::size_t>(std::max(columnCount, 0)));
    // Characters go in row by row. With 3 columns, cell (1, 0) is the character at index 3.
    for (std::int32_t r = 0; r < rowCount; ++r) {
        for (std::int32_t c = 0; c < columnCount; ++c) {
            switch (grid->GetNodeType(r, c)) {
                case NodeType::Open:
                    values.push_back(u'O');
                    break;
                case NodeType::Closed:
                    values.push_back(u'C');
                    break;
                case NodeType::Spawner:
                    values.push_back(u'S');
                    break;
                case NodeType::SpawnerVisual:
                    // A building cell still takes up one character. Skipping it would move every
                    // later cell one place forward in the string.
                    values.push_back(u'\0');
                    break;
            }
        }
    }
    levelSo->gridValues = std::move(values);
    engine::Log::Info("Done Writing");
    // Asks for confirmation again next time. The event comes after this and after the record is
    // filled, so listeners see the finished values.
    firstTimeWritingToLevelConfig = true;
    OnLevelConfigWritten.Raise(*levelSo);
}

void GridTest::Update() {
    HandleClickForGrid();
}

void GridTest::HandleClickForGrid() {
    if (!grid || !pointer || !pointer->AnyPressed()) {
        return;
    }
    const engine::Vector3 point = GetClickPointInWorld();
    std::int32_t row = 0;
    std::int32_t col = 0;
    grid->GetXY(point, row, col);
    if (pointer->leftPressed) {
        // Control is tested before shift, so holding both toggles the cell.
        if (pointer->leftControl) {
            HandleGesture(AuthoringGesture::ToggleOpen, row, col);
        } else if (pointer->leftShift) {
            HandleGesture(AuthoringGesture::LogCell, row, col);
        } else {
            HandleGesture(AuthoringGesture::PressNode, row, col);
        }
    }
    // Tested apart from the left button, so one frame can carry out several gestures on the same
    // cell in this order. With control held and both buttons pressed, a Closed cell is opened and
    // then closed again.
    if (pointer->rightPressed && pointer->leftControl) {
        HandleGesture(AuthoringGesture::Close, row, col);
    }
    if (pointer->fourthPressed) {
        HandleGesture(AuthoringGesture::SendPerson, row, col);
    }
}

// Casts a ray from the main camera through the pointer's screen position and returns the first
// physics hit. NoHit stands in when there is no camera, pointer or hit.
engine::Vector3 GridTest::GetClickPointInWorld() const {
    engine::Camera* camera = engine::Camera::main();
    if (!camera || !pointer) {
        return NoHit;
    }
    const engine::ViewRay view = camera->ScreenPointToRay(pointer->position);
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(engine::Ray(view.origin, view.direction), hit)) {
        return NoHit;
    }
    return hit.point;
}

void GridTest::HandleGesture(AuthoringGesture gesture, std::int32_t row, std::int32_t col) {
    // A click beside the board ends here when the grid has no node for that row and column.
    GridNode* node = grid ? grid->GetNode(row, col) : nullptr;
    if (!node) {
        return;
    }
    switch (gesture) {
        case AuthoringGesture::ToggleOpen:
            ToggleOpen(*node);
            break;
        case AuthoringGesture::LogCell:
            engine::Log::Info(DescribeNode(*node));
            break;
        case AuthoringGesture::PressNode:
            engine::Log::Info("Pressed on Node;\nRow: " + std::to_string(row) +
                              ", Column: " + std::to_string(col));
            break;
        case AuthoringGesture::Close:
            grid->SetNodeType(row, col, NodeType::Closed);
            break;
        case AuthoringGesture::SendPerson:
            SendPerson(*node);
            break;
    }
}

// Closed becomes Open, and after that the cell alternates between Spawner and Open. Three gestures
// on a Closed cell therefore leave it Open. A building cell keeps its kind and only raises the
// event.
void GridTest::ToggleOpen(GridNode& node) {
    switch (node.GetType()) {
        case NodeType::Closed:
        case NodeType::Spawner:
            grid->SetNodeType(node.Row(), node.Col(), NodeType::Open);
            break;
        case NodeType::Open:
            grid->SetNodeType(node.Row(), node.Col(), NodeType::Spawner);
            break;
        case NodeType::SpawnerVisual:
            OnBuildingCellEdit.Raise(node.Row(), node.Col());
            break;
    }
}

void GridTest::SendPerson(GridNode& node) {
    Person* person = node.GetPerson();
    if (!person) {
        return;
    }
    // Checked before the cell lets go of the passenger, so a refused send loses nobody.
    if (!node.PersonCanMove()) {
        Complain(*person, node, "it has no way out");
        return;
    }
    // A tool without a waiting line refuses in the same way as one whose line is full.
    if (!waitingLine || waitingLine->IsFull()) {
        Complain(*person, node, "the waiting line has no open slot");
        return;
    }
    // The goal is row 0 in the passenger's own column: from (3, 2) the search ends at (0, 2). It
    // runs while the passenger still stands on the cell.
    std::vector<GridNode*> path =
        Algorithms::FindPathAStar(*grid, node.Row(), node.Col(), 0, node.Col());
    person->SetMovableVisuals(false);
    waitingLine->HandlePerson(*person, path);
    node.ReleasePerson(false);
    // Moving empties path, so this has to follow HandlePerson, which reads it.
    gizmoListNodes = std::move(path);
    // The emptied cell may have opened a way for others, so the marking is computed again.
    UpdatePeeps();
}

void GridTest::Complain(Person& person, const GridNode& node, const std::string& reason) {
    engine::Transform& body = person.transform();
    // A second refusal can arrive while the body is still displaced by the first shake. The
    // running tween is stopped and x and z return to the cell, keeping the height; otherwise each
    // repeat would start from a shifted place and the passenger could drift.
    if (person.GetShakeTween().IsActive()) {
        person.GetShakeTween().Kill();
        const engine::Vector3 cell = node.WorldPosition();
        body.SetPosition({cell.x, body.position().y, cell.z});
    }
    engine::ShakeSettings settings;
    settings.strength = {ShakeStrength, ShakeStrength, ShakeStrength};
    settings.vibrato = ShakeVibrato;
    settings.randomness = ShakeRandomness;
    settings.fadeOut = true;
    // Stored on the person so that the next refusal can find and stop it.
    person.SetShakeTween(engine::TransformTween::ShakePosition(body, ShakeSeconds, settings));
    engine::Log::Warning("The passenger at " + Cell(node.Row(), node.Col()) +
                         " cannot be sent: " + reason);
}

std::string GridTest::DescribeNode(const GridNode& node) {
    std::string text =
        "Node " + Cell(node.Row(), node.Col()) + ": " + std::string(NameOf(node.GetType()));
    // A Null colour means there is no passenger to describe, so the movable mark is left out too.
    if (node.GetColor() != ColorName::Null) {
        text += ", passenger " + std::string(NameOf(node.GetColor()));
        text += node.IsMarkedMovable() ? " (free to leave)" : " (blocked)";
    }
    if (node.GetType() == NodeType::Spawner) {
        text += ", building " + std::string(NameOf(node.VisualDirection())) + ", queue [";
        bool first = true;
        // Only entries after the first get a separator: colours A and B give [A, B], and an empty
        // queue gives [].
        for (ColorName color : node.GetSpawnQueue()) {
            text += (first ? "" : ", ") + std::string(NameOf(color));
            first = false;
        }
        text += "]";
    }
    return text;
}
