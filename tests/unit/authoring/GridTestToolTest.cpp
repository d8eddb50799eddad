/*
 * Tests the board tool without the editor around it: mouse gestures change cell kinds on a grid,
 * labels follow, and a confirmed write copies the kinds into the level record. The fixture builds
 * a runtime, a camera, a floor and a 3 by 4 board, and a press is aimed at a cell's centre and
 * read by the tool in the next frame. The grid and the record are separate states: gestures touch
 * only the grid, creating the grid again reads the record, and only the second of two write calls
 * changes the record. A table of gestures checks each result and that the other cells stay as they
 * were.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenStage.h"
#include "game/authoring/GridDebugLabels.h"
#include "game/authoring/GridTest.h"
#include "game/authoring/LevelQuery.h"
#include "game/scenes/BoardFloor.h"
#include "tests/unit/authoring/EditorWorld.h"

namespace {

// The board tool on its own: a grid from a record, a camera looking down on it and the floor
// clicks land on, no scenery.
class BoardToolTest : public ::testing::Test {
protected:
    // The order matters: the runtime exists before the tween stage is installed on it, and the
    // tool gets its shape, display settings, record and pointer before CreateGrid uses them.
    void SetUp() override {
        runtime = std::make_unique<engine::Runtime>(std::make_unique<engine::ManualClock>());
        engine::TweenStage::Install(*runtime);
        engine::GameObject& eye = engine::GameObject::Create("Main Camera");
        // Press reaches this camera through Camera::main(), which finds it by this tag.
        eye.SetTag("MainCamera");
        eye.AddComponent<engine::Camera>();
        eye.transform().SetPosition({2.0f, 9.0f, -8.0f});
        // The board spans x from 0 to 4 and z from 0 to -3, so the camera looks at its middle, (2,
        // 0, -1.5).
        eye.transform().LookAt({2.0f, 0.0f, -1.5f});
        BoardFloor::Build();
        record = LevelText::Level(
            {"R.#S", "...#", "RR.."}, {ColorName::PastelRed},
            {SpawnerNode(0, 3, Direction::Down, {ColorName::Yellow, ColorName::Orange})});
        tool = &engine::GameObject::Create("GridTest").AddComponent<GridTest>();
        tool->SetGridShape(record.rowCount, record.colCount, 1.0f, {0.0f, 0.0f, 0.0f});
        tool->SetDebugDisplay(true, 10.0f);
        // The tool keeps the address of the fixture's record and writes into it, so tests can read
        // the outcome directly from record.
        tool->SetLevelSo(&record, "Level 1");
        tool->SetPointer(&pointer);
        tool->CreateGrid();
        // What the scenery does to a spawner's building cell.
        tool->GetGrid()->SetSpawnerVisualNode(*tool->GetGrid()->GetNode(0, 3));
        runtime->Frame();
    }

    // Members are destroyed in reverse order, which would leave the runtime alive after record and
    // pointer. Resetting it here ends it while the objects the tool points to still exist.
    void TearDown() override { runtime.reset(); }

    // Aims at the centre of a cell on the floor: (2, 1) becomes x 1.5, z -2.5. The camera turns
    // that into a screen position, and the tool has to find the cell again from there.
    void Press(std::int32_t row, std::int32_t col, EditorWorld::Click click) {
        const engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(
            {static_cast<float>(col) + 0.5f, 0.0f, -(static_cast<float>(row) + 0.5f)});
        pointer.position = {screen.x, screen.y};
        pointer.leftPressed = click.left;
        pointer.rightPressed = click.right;
        pointer.fourthPressed = click.fourth;
        pointer.leftControl = click.control;
        pointer.leftShift = click.shift;
        runtime->Frame();
        // Without this the same press would be read again by the next frame.
        pointer.ClearPresses();
    }

    // Reads the live grid, not the record, so it shows gestures that have not been written.
    NodeType KindAt(std::int32_t row, std::int32_t col) const {
        return tool->GetGrid()->GetNodeType(row, col);
    }

    std::unique_ptr<engine::Runtime> runtime;
    LevelConfig record;
    GridTest* tool = nullptr;
    AuthoringPointer pointer;
};

// One row of the gesture table: the click, the cell it lands on and the kind that cell must have
// afterwards, which may equal the kind it had before.
struct MouseCase {
    const char* gesture;
    EditorWorld::Click click;
    std::int32_t row;
    std::int32_t col;
    NodeType expected;
};

// The values stand for left, right, fourth, control and shift. In the table below, ctrl+left opens
// a closed cell, turns an open one into a spawner and a spawner back to open, and leaves a
// building cell alone. Ctrl+right closes every kind, and the gestures without control change no
// kind.
constexpr EditorWorld::Click CtrlLeft{true, false, false, true, false};
constexpr EditorWorld::Click CtrlShiftLeft{true, false, false, true, true};
constexpr EditorWorld::Click ShiftLeft{true, false, false, false, true};
constexpr EditorWorld::Click Left{true, false, false, false, false};
constexpr EditorWorld::Click CtrlRight{false, true, false, true, false};
constexpr EditorWorld::Click Right{false, true, false, false, false};
constexpr EditorWorld::Click ShiftRight{false, true, false, false, true};
constexpr EditorWorld::Click Fourth{false, false, true, false, false};

// Cells of the board by kind: (0, 0) Open with a passenger, (0, 1) empty Open, (0, 2) Closed,
// (0, 3) Spawner, (1, 3) its building.
const std::vector<MouseCase> MouseCases{
    {"ctrl+left", CtrlLeft, 0, 0, NodeType::Spawner},
    {"ctrl+left", CtrlLeft, 0, 1, NodeType::Spawner},
    {"ctrl+left", CtrlLeft, 0, 2, NodeType::Open},
    {"ctrl+left", CtrlLeft, 0, 3, NodeType::Open},
    {"ctrl+left", CtrlLeft, 1, 3, NodeType::SpawnerVisual},
    {"ctrl+shift+left", CtrlShiftLeft, 0, 2, NodeType::Open},
    {"ctrl+right", CtrlRight, 0, 0, NodeType::Closed},
    {"ctrl+right", CtrlRight, 0, 1, NodeType::Closed},
    {"ctrl+right", CtrlRight, 0, 2, NodeType::Closed},
    {"ctrl+right", CtrlRight, 0, 3, NodeType::Closed},
    {"ctrl+right", CtrlRight, 1, 3, NodeType::Closed},
    {"left", Left, 0, 2, NodeType::Closed},
    {"left", Left, 0, 3, NodeType::Spawner},
    {"shift+left", ShiftLeft, 0, 1, NodeType::Open},
    {"shift+left", ShiftLeft, 1, 3, NodeType::SpawnerVisual},
    {"right", Right, 0, 1, NodeType::Open},
    {"right", Right, 0, 3, NodeType::Spawner},
    {"shift+right", ShiftRight, 0, 2, NodeType::Closed},
    {"fourth", Fourth, 0, 1, NodeType::Open},
};

class GestureTable : public BoardToolTest, public ::testing::WithParamInterface<MouseCase> {};

// SetUp runs anew for each table row, so every gesture meets the untouched board and one result
// cannot carry over into the next.
TEST_P(GestureTable, ChangesOnlyTheClickedCell) {
    const MouseCase& c = GetParam();
    Press(c.row, c.col, c.click);
    EXPECT_EQ(KindAt(c.row, c.col), c.expected);
    for (std::int32_t r = 0; r < record.rowCount; ++r) {
        for (std::int32_t col = 0; col < record.colCount; ++col) {
            if (r == c.row && col == c.col) {
                continue;
            }
            // The building mark on (1, 3) was put on the grid and not in the record, so this
            // cell's kind is given by hand. It also means that changing the spawner at (0, 3) must
            // leave its building cell marked.
            const NodeType before =
                r == 1 && col == 3 ? NodeType::SpawnerVisual : LevelQuery::KindAt(record, r, col);
            EXPECT_EQ(KindAt(r, col), before) << "(" << r << ", " << col << ") changed";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryGestureOnEveryKind, GestureTable, ::testing::ValuesIn(MouseCases),
                         [](const ::testing::TestParamInfo<MouseCase>& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // be unique. The plus signs are therefore replaced and the cell is
                             // appended: ctrl+left on (0, 2) becomes ctrl_left_at_0_2.
                             std::string name = info.param.gesture;
                             for (char& ch : name) {
                                 if (ch == '+') {
                                     ch = '_';
                                 }
                             }
                             return name + "_at_" + std::to_string(info.param.row) + "_" +
                                    std::to_string(info.param.col);
                         });

TEST_F(BoardToolTest, LabelsFollowEveryChange) {
    // Fetched once and used throughout, because a gesture updates the labels in place without
    // creating the grid again.
    GridDebugLabels* labels = GridDebugLabels::Current();
    ASSERT_NE(labels, nullptr);
    EXPECT_EQ(labels->LabelAt(0, 2)->text(), "Closed");
    Press(0, 2, CtrlLeft);
    EXPECT_EQ(labels->LabelAt(0, 2)->text(), "Open");
    EXPECT_EQ(labels->LabelAt(0, 2)->color(), GridDebugLabels::LabelColor(NodeType::Open));
    // The same gesture gives a different result now: the first press made the closed cell open,
    // and this one makes the open cell a spawner.
    Press(0, 2, CtrlLeft);
    EXPECT_EQ(labels->LabelAt(0, 2)->text(), "Spawner");
    Press(0, 2, CtrlRight);
    EXPECT_EQ(labels->LabelAt(0, 2)->text(), "Closed");
    EXPECT_EQ(labels->LabelAt(0, 2)->color(), GridDebugLabels::LabelColor(NodeType::Closed));
}

TEST_F(BoardToolTest, LeftClicksLogTheCell) {
    engine::LogCapture log;
    Press(2, 1, Left);
    EXPECT_TRUE(log.Contains("Pressed on Node;\nRow: 2, Column: 1"));
    // Shift adds the contents of the cell to the log. Yellow is named as the passenger and only
    // Orange as the queue, so the one standing in the cell is not counted among those waiting.
    Press(0, 3, ShiftLeft);
    EXPECT_TRUE(log.Contains("Node (0, 3): Spawner, passenger Yellow"));
    EXPECT_TRUE(log.Contains("queue [Orange]"));
}

TEST_F(BoardToolTest, ClicksOffTheBoardDoNothing) {
    engine::LogCapture log;
    // This point near the screen's corner misses the board. Control and left are held, so a wrong
    // hit on an open cell such as (0, 0) would turn it into a spawner and be noticed.
    pointer.position = {1.0f, 1.0f};
    pointer.leftPressed = true;
    pointer.leftControl = true;
    runtime->Frame();
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(KindAt(0, 0), NodeType::Open);
}

TEST_F(BoardToolTest, RecreatingTheGridDropsThePathAndReadsTheRecordAgain) {
    Press(0, 2, CtrlLeft);
    ASSERT_EQ(KindAt(0, 2), NodeType::Open);
    // The press opened (0, 2) on the grid alone. Creating the grid again reads the record, where
    // the cell is still closed, so unwritten changes are lost.
    tool->CreateGrid();
    EXPECT_EQ(KindAt(0, 2), NodeType::Closed);
    EXPECT_TRUE(tool->GetGizmoListNodes().empty());
    EXPECT_EQ(GridDebugLabels::Current()->LabelAt(0, 2)->text(), "Closed");
}

}  // namespace

namespace {

TEST_F(BoardToolTest, TheBordersGoAfterTheirTimeAndTheLabelsStay) {
    tool->SetDebugDisplay(true, 0.5f);
    // SetUp created its grid with ten seconds of borders, so it is created again under the
    // half-second setting.
    tool->CreateGrid();
    GridDebugLabels* labels = GridDebugLabels::Current();
    ASSERT_NE(labels, nullptr);
    EXPECT_TRUE(labels->BordersShown());
    // Twenty frames must stay below half a second and forty must pass it. At 1/60 s a frame, for
    // example, that is 0.33 s and then 0.67 s.
    for (int i = 0; i < 20; ++i) {
        runtime->Frame();
    }
    EXPECT_TRUE(labels->BordersShown());
    for (int i = 0; i < 20; ++i) {
        runtime->Frame();
    }
    EXPECT_FALSE(labels->BordersShown());
    EXPECT_EQ(labels->LabelAt(0, 0)->text(), "Open");
}

TEST_F(BoardToolTest, OnePressOfWriteChangesNothing) {
    engine::LogCapture log;
    // A full copy, so the comparison covers the whole record and not just the cell that was
    // pressed.
    const LevelConfig before = record;
    Press(0, 2, CtrlLeft);
    // The first call only asks for confirmation and arms the tool, and the record stays as it was
    // until the second.
    tool->WriteToLevelConfig();
    EXPECT_TRUE(LevelQuery::Same(record, before));
    EXPECT_TRUE(tool->IsWaitingForWriteConfirmation());
    EXPECT_TRUE(log.Contains("Will write the config file: Level 1\n Press again to confirm write"));
    EXPECT_FALSE(log.Contains("Done Writing"));
}

TEST_F(BoardToolTest, TheSecondPressWritesTheCellKindsAndTheSize) {
    engine::LogCapture log;
    int written = 0;
    auto connection = tool->OnLevelConfigWritten.Subscribe([&](LevelConfig&) { ++written; });
    Press(0, 2, CtrlLeft);   // Closed → Open
    Press(2, 0, CtrlRight);  // the passenger's cell → Closed
    tool->WriteToLevelConfig();
    // The second call confirms and writes, and subscribers are told once for the pair.
    tool->WriteToLevelConfig();
    EXPECT_TRUE(log.Contains("Done Writing"));
    EXPECT_EQ(written, 1);
    // The size is unchanged, so the codes read as three rows of four: OOOS with (0, 2) opened,
    // then three open cells and the building, then COOO with (2, 0) closed.
    EXPECT_EQ(record.rowCount, 3);
    EXPECT_EQ(record.colCount, 4);
    // Row by row; the building cell the scenery marked is written as code 0.
    EXPECT_EQ(*record.gridValues, std::u16string(u"OOOS") + u'O' + u'O' + u'O' + u'\0' + u"COOO");
    // The tool writes only cell kinds: the passenger list is the record's business.
    EXPECT_EQ(record.personList.size(), 3u);
    // Writing clears the confirmation, so the call that follows is a first press again and leaves
    // the count at 1.
    EXPECT_FALSE(tool->IsWaitingForWriteConfirmation());
    tool->WriteToLevelConfig();
    EXPECT_EQ(written, 1) << "after a write, the next one needs two presses again";
}

TEST_F(BoardToolTest, AWrittenBuildingCellReadsBackAsClosed) {
    tool->WriteToLevelConfig();
    tool->WriteToLevelConfig();
    // With the spawner gone from the record and the building mark not set again after CreateGrid,
    // the kind of (1, 3) comes from its written code 0, which reads as closed.
    record.spawnerNodesList.clear();
    tool->CreateGrid();
    EXPECT_EQ(KindAt(1, 3), NodeType::Closed);
}

TEST_F(BoardToolTest, WritingNeedsARecordAndAGrid) {
    engine::LogCapture log;
    // The grid still exists and only the record is taken away. Two calls are made so that even a
    // confirmed write is shown to end in an error and not in a write through null.
    tool->SetLevelSo(nullptr, "nothing");
    tool->WriteToLevelConfig();
    tool->WriteToLevelConfig();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No level record to write to"));
    EXPECT_FALSE(log.Contains("Done Writing"));
}

}  // namespace
