/*
 * Tests the editor through its real key bindings and mouse gestures. Two tables run one gesture
 * each on a fresh copy of the same board and compare the cell, put into words by Describe, with
 * the expected text. The remaining tests press keys in sequence, where each press builds on the
 * cursor, the car cursor or the level size left by the one before. Every chord is looked up in
 * EditorKeymap, so a changed binding shows up here as well as a changed command.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/authoring/EditorKeymap.h"
#include "game/authoring/LevelQuery.h"
#include "tests/unit/authoring/EditorWorld.h"

namespace {

// A cell of the record in a few words: its kind, who stands there, what a spawner holds.
std::string Describe(const LevelConfig& config, std::int32_t row, std::int32_t col) {
    std::string text(NameOf(LevelQuery::KindAt(config, row, col)));
    // The parts come in a fixed order: kind, passenger, then the spawner's direction and list. The
    // expected strings in the tables depend on it, down to the spaces.
    if (auto person = LevelQuery::PersonAt(config, row, col)) {
        const PersonElement& p = config.personList[*person];
        text += " " + std::string(NameOf(p.personColorName)) +
                (p.isTutorialRequirement ? " tutorial" : "");
    }
    if (auto spawner = LevelQuery::SpawnerAt(config, row, col)) {
        const SpawnerNode& s = config.spawnerNodesList[*spawner];
        text += " " + std::string(NameOf(s.spawnerVisualDirection)) + " [";
        for (std::size_t i = 0; i < s.personList.size(); ++i) {
            // The comma goes before each name but the first, and an empty list gives "[]", as in
            // "Spawner Down []".
            text += (i ? "," : "") + std::string(NameOf(s.personList[i]));
        }
        text += "]";
    }
    return text;
}

// In the layout R is a PastelRed passenger, a dot is empty floor, # a wall and S the spawner's
// cell. The # at (1, 3) lies below a spawner facing Down, so it counts as SpawnerVisual and not as
// Closed.
LevelConfig Board() {
    return LevelText::Level(
        {"R.#S", "...#", "RR.."}, {ColorName::PastelRed},
        {SpawnerNode(0, 3, Direction::Down, {ColorName::Yellow, ColorName::Orange})});
}

// One key press on one cell of Board, and the text Describe must give for that cell afterwards.
struct KeyCase {
    const char* chord;
    std::int32_t row;
    std::int32_t col;
    const char* expected;
};

// (0, 0) Open with a passenger, (0, 1) empty Open, (0, 2) Closed, (0, 3) a spawner, (1, 3) its
// building: every keyboard equivalent of a board gesture on every kind of cell.
const std::vector<KeyCase> KeyCases{
    {"space", 0, 0, "Spawner Down [PastelRed]"},
    {"space", 0, 1, "Spawner Down []"},
    {"space", 0, 2, "Open"},
    {"space", 0, 3, "Open Yellow"},
    {"space", 1, 3, "SpawnerVisual"},
    {"x", 0, 0, "Closed"},
    {"x", 0, 1, "Closed"},
    {"x", 0, 2, "Closed"},
    {"x", 0, 3, "Closed"},
    {"x", 1, 3, "SpawnerVisual"},
    {"enter", 0, 0, "Open PastelRed"},
    {"i", 0, 3, "Spawner Down [Yellow,Orange]"},
    {"4", 0, 0, "Open Yellow"},
    {"4", 0, 1, "Open Yellow"},
    {"4", 0, 2, "Open Yellow"},
    {"4", 0, 3, "Spawner Down [Yellow,Orange,Yellow]"},
    {"4", 1, 3, "SpawnerVisual"},
    {"0", 0, 1, "Open White"},
    {"delete", 0, 0, "Open"},
    {"delete", 0, 3, "Spawner Down [Yellow]"},
    {"backspace", 0, 1, "Open"},
    {"t", 0, 0, "Open PastelRed tutorial"},
    {"t", 0, 1, "Open"},
    {"d", 0, 3, "Spawner Left [Yellow,Orange]"},
    {"d", 0, 0, "Open PastelRed"},
};

class KeyTable : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyTable, TurnsTheCellInto) {
    const KeyCase& c = GetParam();
    EditorWorld world({Board()});
    // A copy, not a reference: it has to keep the state before the key for the comparison at the
    // end.
    const LevelConfig before = world.Record();
    std::optional<KeyChord> chord = EditorKeymap::ParseChord(c.chord);
    // Asserted before use, so that a bad chord in the table fails its own case instead of
    // dereferencing an empty optional.
    ASSERT_TRUE(chord);
    std::optional<EditorAction> action = EditorKeymap().Find(*chord);
    ASSERT_TRUE(action);
    world.editor->ExecuteAt(*action, c.row, c.col);
    ASSERT_TRUE(world.Settle());
    EXPECT_EQ(Describe(world.Record(), c.row, c.col), c.expected);
    // The scene is built again from the record, so the board tool's grid agrees with it.
    const NodeType kind = LevelQuery::KindAt(world.Record(), c.row, c.col);
    EXPECT_EQ(world.ToolGrid().GetNodeType(c.row, c.col), kind);
    const bool changed = !LevelQuery::Same(before, world.Record());
    // A key that leaves the record equal must not add an undo step. Enter on (0, 0) and x on the
    // wall at (0, 2) expect 0, while x on (0, 0) expects 1.
    EXPECT_EQ(world.editor->Document().History().UndoCount(), changed ? 1u : 0u);
}

// Chord, row and column together name the case, as in "space_at_0_0". They must stay unique, and
// the chords here plain words or digits, because the test library rejects repeated names and other
// characters.
INSTANTIATE_TEST_SUITE_P(EveryKeyOnEveryKind, KeyTable, ::testing::ValuesIn(KeyCases),
                         [](const ::testing::TestParamInfo<KeyCase>& info) {
                             return std::string(info.param.chord) + "_at_" +
                                    std::to_string(info.param.row) + "_" +
                                    std::to_string(info.param.col);
                         });

// The gesture only labels the case; the click flags decide what is pressed. The first is the left
// button, the second the right one and the fourth ctrl.
struct MouseEditCase {
    const char* gesture;
    EditorWorld::Click click;
    std::int32_t row;
    std::int32_t col;
    const char* expected;
};

// The mouse gestures that change cells reach the record the same way as their keys.
const std::vector<MouseEditCase> MouseEditCases{
    {"ctrl_left", {true, false, false, true, false}, 0, 2, "Open"},
    {"ctrl_left", {true, false, false, true, false}, 0, 3, "Open Yellow"},
    {"ctrl_left", {true, false, false, true, false}, 0, 1, "Spawner Down []"},
    {"ctrl_right", {false, true, false, true, false}, 0, 0, "Closed"},
    {"ctrl_right", {false, true, false, true, false}, 0, 3, "Closed"},
    {"left", {true, false, false, false, false}, 0, 2, "Closed"},
    {"right", {false, true, false, false, false}, 0, 0, "Open PastelRed"},
};

class MouseEditTable : public ::testing::TestWithParam<MouseEditCase> {};

// Without ctrl the buttons play on the board instead of editing, so the two plain clicks in the
// table expect the record to stay as it was.
TEST_P(MouseEditTable, TurnsTheCellInto) {
    const MouseEditCase& c = GetParam();
    EditorWorld world({Board()});
    world.Press(c.row, c.col, c.click);
    ASSERT_TRUE(world.Settle());
    EXPECT_EQ(Describe(world.Record(), c.row, c.col), c.expected);
}

INSTANTIATE_TEST_SUITE_P(GesturesThatEdit, MouseEditTable, ::testing::ValuesIn(MouseEditCases),
                         [](const ::testing::TestParamInfo<MouseEditCase>& info) {
                             return std::string(info.param.gesture) + "_at_" +
                                    std::to_string(info.param.row) + "_" +
                                    std::to_string(info.param.col);
                         });

TEST(EditorKeys, ArrowsMoveTheCursorWithinTheLevel) {
    EditorWorld world({Board()});
    EditorKeymap keys;
    auto press = [&](const char* chord) {
        world.editor->Execute(*keys.Find(*EditorKeymap::ParseChord(chord)));
    };
    press("down");
    press("right");
    EXPECT_EQ(world.editor->Cursor(), (IntTuple{1, 1}));
    // Ten presses each way are more than the board has cells, so the cursor must stop at the last
    // row and column, (2, 3) on 3 rows by 4 columns, without wrapping round.
    for (int i = 0; i < 10; ++i) {
        press("right");
        press("down");
    }
    EXPECT_EQ(world.editor->Cursor(), (IntTuple{2, 3}));
    press("up");
    EXPECT_EQ(world.editor->Cursor(), (IntTuple{1, 3}));
}

TEST(EditorKeys, CarKeysEditTheSequenceAtTheCarCursor) {
    EditorWorld world({Board()});
    EditorKeymap keys;
    auto press = [&](const char* chord) {
        world.editor->Execute(*keys.Find(*EditorKeymap::ParseChord(chord)));
    };
    // Returns a copy of the sequence on each call, so every check sees the record as it is at that
    // moment.
    const auto cars = [&] { return world.Record().vehicleColorSequence; };
    // Ctrl with a digit inserts a car after the car cursor and moves the cursor onto it. From one
    // PastelRed car, the two presses add LightGreen and then SkyBlue, leaving the cursor at 2.
    press("ctrl+2");
    press("ctrl+3");
    EXPECT_EQ(cars(),
              (std::vector{ColorName::PastelRed, ColorName::LightGreen, ColorName::SkyBlue}));
    EXPECT_EQ(world.editor->CarCursor(), 2u);
    // Moves the car itself one place forward, and the cursor goes with it, from 2 to 1.
    press("ctrl+,");
    EXPECT_EQ(cars(),
              (std::vector{ColorName::PastelRed, ColorName::SkyBlue, ColorName::LightGreen}));
    EXPECT_EQ(world.editor->CarCursor(), 1u);
    // Alt with a digit recolours the car at the cursor instead of adding one, so SkyBlue at index
    // 1 becomes White.
    press("alt+0");
    EXPECT_EQ(cars()[1], ColorName::White);
    // A plain comma moves only the cursor, from 1 to 0, so the delete that follows removes
    // PastelRed.
    press(",");
    press("ctrl+delete");
    EXPECT_EQ(cars(), (std::vector{ColorName::White, ColorName::LightGreen}));
    // The first undo brings PastelRed back at index 0, the second turns White back into SkyBlue.
    // The cursor move between those edits is not a step of its own.
    press("ctrl+z");
    press("ctrl+z");
    EXPECT_EQ(cars()[1], ColorName::SkyBlue);
}

TEST(EditorKeys, SizeKeysGrowAndShrinkTheLevel) {
    EditorWorld world({Board()});
    EditorKeymap keys;
    auto press = [&](const char* chord) {
        world.editor->Execute(*keys.Find(*EditorKeymap::ParseChord(chord)));
    };
    press("ctrl+down");
    press("ctrl+right");
    EXPECT_EQ(world.Record().rowCount, 4);
    EXPECT_EQ(world.Record().colCount, 5);
    // The level grew from 3 by 4 to 4 by 5, and (3, 4) is the corner that the new row and column
    // share; new cells start as floor.
    EXPECT_EQ(LevelQuery::KindAt(world.Record(), 3, 4), NodeType::Open);
    press("ctrl+up");
    press("ctrl+up");
    press("ctrl+up");
    EXPECT_EQ(world.Record().rowCount, 1);
    // The passengers of the rows that went are gone with them.
    EXPECT_EQ(world.Record().personList.size(), 1u);
    press("ctrl+up");
    EXPECT_EQ(world.Record().rowCount, 1) << "a level keeps one row";
    // The size keys were checked on the record alone; the tool's board catches up once the scene
    // is rebuilt.
    ASSERT_TRUE(world.Settle());
    EXPECT_EQ(world.Tool().GetRowCount(), 1);
}

}  // namespace
