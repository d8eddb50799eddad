/*
 * Checks how the editor's board looks once it is built and rebuilt: the hat each passenger wears,
 * the words the debug labels put on a cell, and the colour names of the palette. Each test loads a
 * small text level into an EditorWorld, whose constructor already settles the scene, so the first
 * reads need no extra frames. The hat test then edits and undoes, settling after each step, and
 * compares snapshots of the whole board.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/UISystem.h"
#include "game/authoring/EditorKeymap.h"
#include "game/authoring/EditorPanels.h"
#include "game/authoring/GridDebugLabels.h"
#include "game/board/Person.h"
#include "game/look/HeadwearModels.h"
#include "tests/unit/authoring/EditorWorld.h"

namespace {

// The hat a figure shows, or -1.
int ShownHat(Person& person) {
    // Hats are children of the head, found by name. The first one whose own active flag is set
    // wins, and a bare head falls through to -1.
    for (int i = 0; i < HeadwearModels::Count; ++i) {
        engine::Transform* hat =
            person.transform().Find("Model/Body/Head/" + std::string(HeadwearModels::Name(i)));
        if (hat && hat->gameObject().activeSelf()) {
            return i;
        }
    }
    return -1;
}

// Keyed by (row, col) so that two builds compare cell by cell. Cells without a passenger are left
// out, while a bare-headed passenger stays in with -1.
std::map<std::pair<int, int>, int> HatsOnTheBoard(const EditorWorld& world) {
    std::map<std::pair<int, int>, int> hats;
    for (const auto& node : world.ToolGrid().GetArray()) {
        if (Person* person = node ? node->GetPerson() : nullptr) {
            hats[{node->Row(), node->Col()}] = ShownHat(*person);
        }
    }
    return hats;
}

TEST(EditorLook, FiguresKeepTheirHatsThroughEdits) {
    // Two files of passengers, so the solver has little to search.
    const std::vector<std::string> rows(6, "....RR");
    EditorWorld world({LevelText::Level(rows, std::vector<ColorName>(4, ColorName::PastelRed))});
    const auto before = HatsOnTheBoard(world);
    // Six rows of two passengers make 12. At least one must be hatted and at least one bare, so
    // the comparison covers both looks.
    ASSERT_EQ(before.size(), 12u);
    int hatted = 0;
    for (const auto& [cell, hat] : before) {
        hatted += hat >= 0 ? 1 : 0;
    }
    ASSERT_GT(hatted, 0) << "the fixture shows no hat, so it proves nothing";
    ASSERT_LT(hatted, 12);

    for (int round = 0; round < 3; ++round) {
        // A figure placed before all others and taken away again: two builds of the scene.
        world.editor->ExecuteAt({EditorCommand::PaintColor, static_cast<int>(ColorName::Yellow)}, 0,
                                0);
        // Settling here gets the scene with the extra figure built before the undo takes it away.
        ASSERT_TRUE(world.Settle());
        world.editor->Execute({EditorCommand::Undo});
        ASSERT_TRUE(world.Settle());
        EXPECT_EQ(HatsOnTheBoard(world), before) << "round " << round;
    }
}

TEST(EditorLook, BuildingCellsAreLabelledAsBuildings) {
    EditorWorld world(
        {LevelText::Level({"R.S", "...", "RR."}, {ColorName::PastelRed},
                          {SpawnerNode(0, 2, Direction::Down, {ColorName::PastelRed})})});
    // The spawner at (0, 2) faces Down, so its building takes the cell below it, (1, 2).
    const GridDebugLabels* labels = GridDebugLabels::Current();
    ASSERT_NE(labels, nullptr);
    EXPECT_EQ(labels->LabelAt(0, 2)->text(), "Spawner");
    EXPECT_EQ(labels->LabelAt(1, 2)->text(), "Building");
    EXPECT_EQ(labels->LabelAt(1, 1)->text(), "Open");
}

TEST(EditorLook, ThePaletteNamesEveryColourInKeyOrder) {
    EditorWorld world({LevelText::Level({"RRR"}, {ColorName::PastelRed})});
    engine::UISystem ui;
    EditorKeymap keymap;
    EditorPanels panels(ui, *world.editor, keymap);
    EXPECT_EQ(panels.PaletteNames(),
              (std::vector<std::string>{"PastelRed", "LightGreen", "SkyBlue", "Yellow", "Orange",
                                        "DeepBlue", "Violet", "BabyPink", "AquaGreen", "White"}));
}

}  // namespace
